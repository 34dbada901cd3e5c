#pragma once

// Host kernel and widget classes are exported from their libraries.
#define KW_API __attribute__((visibility("default")))
