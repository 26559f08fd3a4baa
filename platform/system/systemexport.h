#pragma once

// The system layer is linked statically into the services library; what it
// declares with this macro stays visible from that library, so that tests of
// the library can reach the same lookup hook the library itself uses.
#define SPIRELLE_SYSTEM_EXPORT __attribute__((visibility("default")))
