/*
 * Edits two stored values in one modal dialog. The constructor builds the controls and loads the
 * printer name from the ini and the port through TController_Caixa; Confirmar writes them back
 * under the same keys and accepts. Cancelling leaves both as stored, but the device buttons open
 * their own windows at once, whichever way this dialog is closed later.
 */
#include "maintenance/ui/uConfiguracaoMinima.h"

#include "devices/ui/UConfiguraBalanca.h"
#include "devices/ui/UConfiguracaoGaveta.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "maintenance/uConfiguracaoRegras.h"
#include "platform/report/bvImpressao.h"
#include "platform/ui/bvComponentes.h"
#include "till/bvEstacao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Called once per dialog, during construction, so a replacement has to be set before that.
std::function<QStringList()> TFConfiguracaoMinima::Impressoras = [] { return bv::report::Impressoras(); };

TFConfiguracaoMinima::TFConfiguracaoMinima(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("FConfiguracaoMinima"));
  setWindowTitle(QStringLiteral("Configuração"));
  auto* raiz = new QVBoxLayout(this);
  auto* campos = new QFormLayout();
  cbImpressora = new QComboBox(this);
  cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
  edtPortaPinPad = new QLineEdit(this);
  edtPortaPinPad->setObjectName(QStringLiteral("edtPortaPinPad"));
  // The whole text has to match: "12" or an empty field passes, while typing the C of "COM3" is
  // refused. The field is the validator's parent because setValidator takes no ownership.
  edtPortaPinPad->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtPortaPinPad));
  campos->addRow(QStringLiteral("Impressora"), cbImpressora);
  campos->addRow(QStringLiteral("Porta PinPad"), edtPortaPinPad);
  raiz->addLayout(campos);
  auto* dispositivos = new QHBoxLayout();
  btnBalanca = new QPushButton(QStringLiteral("Configurar Balança"), this);
  btnGaveta = new QPushButton(QStringLiteral("Configurar Gaveta"), this);
  btnAdmTef = new QPushButton(QStringLiteral("ADM TEF"), this);
  for (QPushButton* b : {btnBalanca, btnGaveta, btnAdmTef}) dispositivos->addWidget(b);
  raiz->addLayout(dispositivos);
  auto* botoes = new QHBoxLayout();
  btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  // Buttons in a QDialog are auto-default, so without this Enter in the port field would click one
  // of them.
  for (QPushButton* b : {btnBalanca, btnGaveta, btnAdmTef, btnConfirmar, btnCancelar}) b->setAutoDefault(false);

  connect(btnBalanca, &QPushButton::clicked, this, [this] { TFConfiguraBalanca::MostraModal(this); });
  connect(btnGaveta, &QPushButton::clicked, this, [this] {
    TFConfiguracaoGaveta w(this);
    w.exec();
  });
  connect(btnAdmTef, &QPushButton::clicked, this, [] {
    if (const auto tef = bv::pdv::Estacao().Tef())
      tef->FuncoesAdministrativas();
    else
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
  });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  // Opening: the till's port and the installed printers, the stored one selected while it is installed.
  edtPortaPinPad->setText(TController_Caixa::GetPortaPinPad(CodCaixaConfiguracao(), &bv::pdv::Estacao().Conexao()));
  cbImpressora->addItems(Impressoras());
  // addItems has already selected the first printer. For a name no longer in the list findText
  // gives -1, which clears that selection, so Confirmar can't store a printer nobody chose.
  cbImpressora->setCurrentIndex(cbImpressora->findText(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"))));
}

void TFConfiguracaoMinima::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // On the screen's centre, at the size its shown contents give it.
  adjustSize();
  bv::ui::CentraNaTela(this);
}

void TFConfiguracaoMinima::Confirmar()
{
  // With nothing selected the index is -1, and the stored name stays instead of being replaced by
  // an empty text.
  if (cbImpressora->currentIndex() >= 0)
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), cbImpressora->currentText());
  TController_Caixa::SetPortaPinPad(CodCaixaConfiguracao(), edtPortaPinPad->text().trimmed(), &bv::pdv::Estacao().Conexao());
  accept();
}

namespace bv::maint::ui {

// True only after Confirmar; Cancelar and closing the window both give false.
bool MostraConfiguracaoMinima()
{
  TFConfiguracaoMinima w;
  return w.exec() == QDialog::Accepted;
}

} // namespace bv::maint::ui
