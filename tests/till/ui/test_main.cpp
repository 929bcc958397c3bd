/*
 * Sets up, through one macro, the QApplication the till's widget tests need.
 */
#include "support/bvTestTelaCaixa.h"

BVTEST_USE_QAPPLICATION_TELA_CAIXA();
