/*
 * Turns a typed field's character without a Windows-1250 code into a ConversionError whose message
 * names that character.
 */
#include "commands/field_value.h"

#include "game/conversions.h"
#include "game/texts.h"

namespace zuzhra {

void RequireCodes(const FieldValue& field) {
    if (field.withoutCode.empty()) return;
    throw ConversionError(std::string(texts::kNoCodeBefore) + field.withoutCode +
                          std::string(texts::kNoCodeAfter));
}

}  // namespace zuzhra
