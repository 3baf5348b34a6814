/*
 * Checks the scheme of an address before handing it to a replaceable opener, which is created on
 * first use.
 */
#include "engine/net/Browser.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/net/SdlUrlOpener.h"

namespace engine::net {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Browser::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    return Opener().Open(std::string(url));
}

IUrlOpener& Browser::Opener() {
    if (!opener_) opener_ = std::make_shared<SdlUrlOpener>();
    return *opener_;
}

// A null opener makes the next Opener call create the SDL one. References from earlier Opener
// calls dangle once the last share of the old opener is gone.
void Browser::SetOpener(std::shared_ptr<IUrlOpener> opener) { opener_ = std::move(opener); }

}  // namespace engine::net
