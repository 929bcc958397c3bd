#pragma once
// The operator shift routines of the till.

// DMOperador->TabMovimentoAcumulado reopened on the shift open on this station's till (DM1->QCaixa's
// codmovimentoacumulado); no row when the till has none.
void AbreMovimentoAcumulado();
