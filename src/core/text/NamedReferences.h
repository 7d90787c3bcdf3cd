#pragma once

#include <QStringView>

namespace text {

// A named character reference of HTML: its name without "&" and ";", the one or two characters it
// stands for, and whether pages may write it without the ";" (the names of HTML 4's first list).
struct NamedReference
{
    char name[33];
    char32_t first;
    char32_t second;
    bool withoutSemicolon;
};

// The reference of that name (case matters), or null.
const NamedReference* FindNamedReference(QStringView name);

} // namespace text
