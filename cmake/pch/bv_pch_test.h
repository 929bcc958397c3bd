#pragma once
// Precompiled for the test binaries and benchmarks.
#include "../../src/bv_pch.h"

#include <gtest/gtest.h>
