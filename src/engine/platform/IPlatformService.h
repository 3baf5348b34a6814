#pragma once
// Base of every platform service seam. Services that answer asynchronously deliver their answers
// from Update(), which the engine loop calls once per frame (PlatformServices::Update), so a game
// callback never runs inside the call that asked for it.

namespace engine::platform {

class IPlatformService {
public:
    virtual ~IPlatformService() = default;
    virtual void Update() {}
};

}  // namespace engine::platform
