#pragma once

#include <string>
#include <string_view>

// Text helpers that several engine modules compile in.
namespace SharedText {

// UTF-16 code units as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view units);

} // namespace SharedText
