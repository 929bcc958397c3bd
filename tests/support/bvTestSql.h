#pragma once
// Folded into bvTestConnection.h (bvtest::sql); left for the includes not yet moved.
#include "support/bvTestConnection.h"
