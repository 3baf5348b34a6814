#pragma once
// Opens web pages in the system browser (privacy policy, a promoted game's store page). Only http
// and https addresses are handed on: anything else could start a local program or open a file.

#include <memory>
#include <string_view>

#include "engine/net/IUrlOpener.h"

namespace engine::net {

class Browser {
public:
    // Refused with a warning (and false) unless the address is http or https.
    static bool OpenURL(std::string_view url);
    static bool IsWebAddress(std::string_view url);

    // The current opener: SDL's unless one was set. Tests set a RecordingUrlOpener.
    static IUrlOpener& Opener();
    static void SetOpener(std::shared_ptr<IUrlOpener> opener);  // null: SDL's again

private:
    static inline std::shared_ptr<IUrlOpener> opener_;
};

}  // namespace engine::net
