#pragma once
// Stored settings: small named values that outlive a run (consent flags, play time, editor camera,
// the configuration backup, ...). They live in "prefs.json" in the persistent-data folder: one JSON
// object whose integers are JSON integers, floats JSON numbers with a fraction or an exponent and
// texts JSON strings. The file is read on first use and written atomically by Save(), which the
// application loop also calls at quit.
//
// Each value has the kind it was last set with; a Get of another kind returns the default (int and
// 64-bit integers are one kind: GetInt returns the default for values outside the int range).
// A broken file is reported (file and position), the run starts with no stored settings, and the
// file stays as it is until the next Save moves it to "prefs.json.bad".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    using Value = std::variant<std::int64_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view kFileName = "prefs.json";
    // Deeper nesting (nothing the game writes has any) is refused before it costs anything.
    static constexpr int kMaxDepth = 64;
    // The largest value kept is the configuration backup (1 MiB, escaped): a larger file is broken.
    static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;

    // Typed access.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0);
    static void SetInt64(std::string_view key, std::int64_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // A non-finite value has no JSON form: it is refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Keys.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when something changed since it was read or last saved; false on failure
    // (logged; the old file stays).
    static bool Save();
    static std::string FilePath();

    // The file format, for the loader, the fuzz target and tests. Parse fails with a message naming
    // fileName and the position; entries it cannot hold (null, true, arrays, ...) are skipped with a
    // line in *warnings.
    static std::optional<Values> Parse(std::string_view text, std::string_view fileName, std::string* error,
                                       std::vector<std::string>* warnings = nullptr);
    static std::string Serialize(const Values& values);

    // Forgets the values in memory and the loaded file (unsaved changes are lost): the next call
    // reads the file again, as after a restart.
    static void ResetForTests();
};

}  // namespace engine
