/*
 * Lets the operator choose another form of payment for one payment line, whose code the opener
 * must put in Regras before exec. The first showing loads that line and the list of forms; the
 * confirm button passes the chosen code to Regras.Confirma, which does the checks and the writing
 * and says whether the window may close.
 */
#include "tables/orderroute/ui/uTrocarPagamentoPDVPedido.h"

#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"
#include "frame/bvGuarda.h"
#include "platform/ui/bvComponentes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Qt does not support exceptions leaving a slot or an event handler, so they are caught here and
// reported under the routine's name.
template <class F>
void Protegido(const char* rotina, F&& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    bv::TGuarda(QString::fromLatin1(rotina), QStringLiteral("Erro ao alterar o pagamento")).Falha(e);
  }
}

} // namespace

TFTrocarPagamentoPDVPedido::TFTrocarPagamentoPDVPedido(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FTrocarPagamentoPDVPedido"));
  setWindowTitle(QStringLiteral("Trocar Pagamento"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), this));
  dblFormaPagamento = new TDBLookupComboBoxC(this, QStringLiteral("dblFormaPagamento"));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(16);
  dblFormaPagamento->setFont(f);
  l->addWidget(dblFormaPagamento);
  auto* b = new QHBoxLayout;
  BtnConfirmar =
      bv::ui::BotaoComFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "BtnConfirmar", this);
  PngBitBtn1 =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "PngBitBtn1", this);
  b->addWidget(BtnConfirmar);
  b->addWidget(PngBitBtn1);
  l->addLayout(b);
  new bv::ui::TKitEnterTab(this);
  connect(BtnConfirmar, &QToolButton::clicked, this, [this] {
    // Stays false when Confirma throws, so after an error the window remains open for another try.
    bool fecha = false;
    Protegido("TFTrocarPagamentoPDVPedido.BtnConfirmarClick", [&] {
      const QVariant v = dblFormaPagamento->currentIndex() >= 0 ? dblFormaPagamento->currentData() : QVariant();
      // No selection is passed as 0, which Confirma answers with its own message.
      fecha = Regras.Confirma(v.isValid() ? v.toInt() : 0);
    });
    // Accepted means the window is done, not that the payment changed: Confirma also returns true
    // when no new line was prepared or another till got there first.
    if (fecha) accept();
  });
  connect(PngBitBtn1, &QToolButton::clicked, this, &QDialog::reject);
}

void TFTrocarPagamentoPDVPedido::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Centred on the screen, not on the viewer that opens it.
  bv::ui::CentraNaTela(this);
  if (aberto_) return;
  aberto_ = true;
  Protegido("TFTrocarPagamentoPDVPedido.FormShow", [this] {
    // If this load fails, Confirma tries it again, as PagamentoOriginal is still empty.
    Regras.Abre();
    bv::retaguarda::formapagamento::Lista(dblFormaPagamento);
    dblFormaPagamento->setCurrentIndex(-1);
    dblFormaPagamento->setFocus();
  });
}
