#include "tables/orderroute/ui/uTrocarPagamentoPDVPedido.h"

#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"
#include "frame/bvGuarda.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

template <class F>
void Protegido(const char* rotina, F&& f)
{
  try {
    f();
  } catch (const std::exception& e) {
    bv::TGuarda(QString::fromLatin1(rotina), QStringLiteral("Erro ao alterar o pagamento")).Falha(e);
  }
}

void Preenche(QComboBox* combo, const std::vector<TItemLista>& itens)
{
  combo->clear();
  for (const auto& i : itens)
    combo->addItem(i.Descricao, i.Codigo);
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
    bool fecha = false;
    Protegido("TFTrocarPagamentoPDVPedido.BtnConfirmarClick", [&] {
      const QVariant v = dblFormaPagamento->currentIndex() >= 0 ? dblFormaPagamento->currentData() : QVariant();
      fecha = Regras.Confirma(v.isValid() ? v.toInt() : 0);
    });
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
    Regras.Abre();
    bv::retaguarda::formapagamento::Lista(dblFormaPagamento);
    dblFormaPagamento->setCurrentIndex(-1);
    dblFormaPagamento->setFocus();
  });
}

TFSelecionaResponsavel::TFSelecionaResponsavel(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
  setObjectName(QStringLiteral("FSelecionaResponsavel"));
  setWindowTitle(QStringLiteral("Selecione o Responsável"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Funcionario"), this));
  DBLookupComboBox1 = Nomeado(new QComboBox(this), "DBLookupComboBox1");
  l->addWidget(DBLookupComboBox1);
  auto* b = new QHBoxLayout;
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  b->addWidget(BitBtn1);
  b->addWidget(BitBtn2);
  l->addLayout(b);
  new bv::ui::TKitEnterTab(this);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    const QVariant v = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData() : QVariant();
    Regras.Confirma(v.isValid() ? v.toInt() : 0);
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    Regras.Cancela();
    reject();
  });
}

void TFSelecionaResponsavel::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  bv::ui::CentraNaTela(this);
  if (aberto_) return;
  aberto_ = true;
  Regras.CodFuncionario = -1;
  Protegido("TFSelecionaResponsavel.FormShow", [this] {
    Preenche(DBLookupComboBox1, TSelecionaResponsavelRegras::Funcionarios());
    DBLookupComboBox1->setCurrentIndex(-1);
  });
}
