#include <QApplication>

#include "support/bvTestMain.h"

BVTEST_USE_QAPPLICATION();
