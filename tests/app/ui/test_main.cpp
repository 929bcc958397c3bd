#include <QApplication>

#include "bvTestMain.h"

BVTEST_USE_QAPPLICATION();
