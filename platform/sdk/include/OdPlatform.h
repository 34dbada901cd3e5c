#pragma once

// Everything the stand-in SDK and host libraries declare is exported from the library that defines it,
// so that a module built with hidden visibility still shares one type identity with them.
#define OD_API __attribute__((visibility("default")))

#include <cstdint>

using OdInt32 = std::int32_t;
using OdUInt32 = std::uint32_t;
using OdInt16 = std::int16_t;
using OdUInt16 = std::uint16_t;
using OdUInt8 = std::uint8_t;
