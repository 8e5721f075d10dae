// The name of a table's case in a test's name, as ctest -R and
// --gtest_filter take it, made from what the case is (its input, its value
// written out), never from its place in the table: a row added, removed or
// moved renames no other. Letters and digits stand as they are, a run of
// white space as "_", a point as "p", a minus as "m", a plus as "P" and any
// other byte as "x"; a text longer than 30 bytes keeps its first 14 and its
// last 15, joined by "_". No two cases of a table may share a name:
// GoogleTest stops, naming it.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string case_name(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte))
            name += c;
        else if (std::isspace(byte) && (name.empty() || name.back() != '_'))
            name += '_';
        else if (!std::isspace(byte))
            name += c == '.' ? 'p' : c == '-' ? 'm' : c == '+' ? 'P' : 'x';
    }
    if (name.size() > 30)
        name.replace(14, name.size() - 29, "_"); // the first 14, "_", the last 15
    return name.empty() ? "empty" : name;
}
