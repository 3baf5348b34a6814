/*
 * Turns the words of the command line into an Options value, or into a one-line error.
 * ParseOptions walks the words once from left to right: its own options are checked and stored in
 * fields, while those of the engine libraries are passed on unread as name and value pairs in
 * extraArgs. The first bad word ends the parse. The caller has to pass in an empty error string,
 * because some messages are set only if none is there yet.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Options that belong to engine libraries; each takes one value.
const char* const kLibraryOptions[] = {"--screenshot", "--screenshot-at", "--record-input", "--replay-input",
                                       "--window-size"};

// The whole string has to be a number: "12x" stops at the x and fails, and so do an empty string,
// a leading "+" or space, and a value too large for int. A failed call may still have changed out,
// as "12x" stores 12.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan", which would get past or confuse later range checks, so
// only finite values pass.
bool ParseFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// Plain text that the parser does not consult, so a new option has to be added both here and in
// ParseOptions.
std::string UsageText() {
    return "usage: woodhew [options]\n"
           "  --headless           no window, no audio device (SDL dummy drivers)\n"
           "  --frames N           quit after N frames\n"
           "  --fixed-dt S         every frame lasts S seconds of game time\n"
           "  --data-dir D         persistent-data folder (default: the system's preference folder)\n"
           "  --content-dir D      content folder (default: content)\n"
           "  --check-content      load every content file, report problems, exit\n"
           "  --log-file F         also write the log to F\n"
           "  --screenshot F       write the last frame to F as PNG\n"
           "  --screenshot-at N    take the screenshot at frame N instead\n"
           "  --record-input F     record every input edge to F\n"
           "  --replay-input F     replay input recorded in F\n"
           "  --window-size WxH    initial window size\n"
           "  --outside-services F read the outside services' settings (ids, keys, endpoints) from F\n"
           "                       instead of the content folder, e.g. to play against a local server\n"
           "  --platform P         front end: mobile (default, touch screens) or desktop (pad and keyboard menus)\n"
           "  --help               this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value and moves i onto it, so that the loop does not read it
        // again as an option. The word is not examined here: in "--frames -5" the -5 is taken and
        // then fails the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.engine.headless = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            // The order matters: a missing value fails first and has then set its own message,
            // which the next line keeps by writing only into an empty error.
            if (!value(v) || !ParseInt(v, o.engine.frames) || o.engine.frames < 0) {
                if (error.empty()) error = "--frames needs a whole number >= 0, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            // Zero would stop game time and is refused, while 1 is still allowed: 0.02 passes, 0
            // and 1.5 do not.
            if (!value(v) || !ParseFloat(v, o.engine.fixedDt) || o.engine.fixedDt <= 0 || o.engine.fixedDt > 1) {
                if (error.empty()) error = "--fixed-dt needs seconds in (0, 1], got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.engine.dataDir)) return std::nullopt;
        } else if (a == "--content-dir") {
            if (!value(o.engine.contentDir)) return std::nullopt;
        } else if (a == "--outside-services") {
            if (!value(o.outsideServices)) return std::nullopt;
        } else if (a == "--platform") {
            if (!value(v) || (v != "desktop" && v != "mobile")) {
                if (error.empty()) error = "--platform needs desktop or mobile, got '" + v + "'";
                return std::nullopt;
            }
            // Only the two accepted words get this far, so one comparison decides.
            o.mobilePlatform = v == "mobile";
        } else if (a == "--log-file") {
            if (!value(o.engine.logFile)) return std::nullopt;
        } else {
            bool known = false;
            for (const char* opt : kLibraryOptions)
                if (a == opt) known = true;
            // Checked before the value is fetched, so that a misspelt last word is reported as
            // unknown and not as lacking a value.
            if (!known) {
                error = "unknown option '" + a + "' (see --help)";
                return std::nullopt;
            }
            if (!value(v)) return std::nullopt;
            // Name and value stay two separate entries, in this order: "--window-size 1280x720"
            // adds "--window-size" and then "1280x720".
            o.engine.extraArgs.push_back(a);
            o.engine.extraArgs.push_back(v);
        }
    }
    // When an option is repeated, the last value wins in the fields, but extraArgs keeps every
    // pair.
    return o;
}

}  // namespace app
