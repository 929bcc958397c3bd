#pragma once
// Readable texts in failure messages.
#include "support/bvTestPrint.h"
