#pragma once
// Elements of a PostgreSQL array literal ("{1.5,NULL,\"a b\"}"), written straight into the literal's text.
#include "platform/db/DbTypes.h"
#include "platform/rtl/Value.h"

#include <string>

namespace bv::db {

// One element appended to out (UTF-8): NULL for an empty value; a number or a boolean bare, in a text
// the server reads back as the same value (doubles in their shortest exact form, currency exactly);
// anything else between quotes, quote and backslash escaped, dates and times in ISO form.
void AppendArrayElement(std::string& out, const bv::Value& v, TFieldType type);

} // namespace bv::db
