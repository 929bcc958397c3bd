#pragma once
// The statements and reads on a connection of their own are bvTestConnection.h's (bvtest::sql); this name
// is left only for bvTestCaixa.h's include.
#include "support/bvTestConnection.h"
