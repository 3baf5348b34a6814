/*
 * Splits a text into rows of fields in one pass, with a single flag deciding whether commas and
 * line breaks separate or belong to the field.
 */
#include "foundation/localization/qCsvReader.h"

std::vector<std::vector<std::string>> qCsvReader::Read() const {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    const std::string_view text = _textReader;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == '\r') continue;
        if (i + 1 == text.size()) {
            // The last character belongs to the last field, whatever it is.
            field += c;
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
            break;
        }
        if (c == '"') {
            // While quoted, a comma reaches the last branch: "a,b",c gives the two fields a,b and
            // c.
            quoted = !quoted;
        } else if (!quoted && c == '\n') {
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
            // A moved-from string or vector has an unspecified value, so both are cleared before
            // reuse.
            field.clear();
            row.clear();
        } else if (!quoted && c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}
