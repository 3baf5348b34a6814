#pragma once
// The library's own calls, recorded like the platform stand-ins' calls so that one journal shows
// the order across the library and the outside services.

#include <string>
#include <string_view>

#include "engine/platform/CallRecorder.h"

namespace wrenly::Utils {

class LibraryCallRecorder final : public engine::platform::CallRecorder {
public:
    using CallRecorder::CallRecorder;
    using CallRecorder::Masked;
    using CallRecorder::Record;
};

}  // namespace wrenly::Utils
