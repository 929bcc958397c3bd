#pragma once
// The payment-form register's routines the till uses: a lookup combo filled with the forms of payment.
#include <QString>

class TDBLookupComboBoxC;

namespace bv::retaguarda::formapagamento {

inline const QString kModulo = QStringLiteral("Forma de Pagamento");
inline const QString kTabela = QStringLiteral("formapagamento");
inline const QString kChave = QStringLiteral("codformapagamento");

// The data module, made once (TDMForma_Pagamento).
void CriarDM();
// Frees the data module (made again at the next use); before the connection module it was read on goes.
void LiberaDM();
// The combo lists every form of payment by description, keyed by codformapagamento; the list is read
// again at every call. A combo bound to a field is enabled, or disabled when that field is read-only; an
// unbound one keeps its state. A failure is logged and shown, and the combo stays as it was.
void Lista(TDBLookupComboBoxC* combo);

} // namespace bv::retaguarda::formapagamento
