// The one way the project includes RapidJSON (documents and error texts).
//
// The packaged RapidJSON grows its internal stacks with arithmetic on a null
// pointer the first time they are used, which clang's undefined-behaviour
// sanitizer reports on every parse. The arithmetic is harmless in practice and
// the header is not ours, so its functions are exempt from that one check.
// The standard headers RapidJSON uses come first, so the exemption below
// reaches RapidJSON's own functions only.
#pragma once

#include <cassert>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
