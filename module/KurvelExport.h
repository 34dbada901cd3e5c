#pragma once

// What the module exports; everything else stays hidden.
#define KURVEL_EXPORT __attribute__((visibility("default")))
