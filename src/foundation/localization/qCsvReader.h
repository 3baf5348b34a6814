#pragma once
// The in-house CSV reader of the translation table. Double quotes toggle quoting and are dropped;
// backslashes and carriage returns are skipped everywhere; fields are never trimmed.

#include <string>
#include <string_view>
#include <vector>

class qCsvReader {
public:
    explicit qCsvReader(std::string_view text) : _textReader(text) {}
    std::vector<std::vector<std::string>> Read() const;

private:
    std::string_view _textReader;
};
