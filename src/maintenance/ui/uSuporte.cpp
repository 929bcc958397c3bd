#include "maintenance/ui/uSuporte.h"

#include "frame/uFuncoesUteis.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFSuporte::TFSuporte(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FSuporte"));
  setWindowTitle(QStringLiteral("Suporte"));
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout();
  auto* imagem = new QLabel(this);
  imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
  auto* texto = new QLabel(QStringLiteral("Suporte Brivant ao software Taliscope."), this);
  QFont f = texto->font();
  f.setBold(true);
  f.setPointSize(12);
  texto->setFont(f);
  topo->addWidget(imagem);
  topo->addWidget(texto, 1);
  raiz->addLayout(topo);
  auto* grade = new QGridLayout();
  const char* cores[5] = {nullptr, "red", "palette(highlight)", "green", "maroon"};
  for (int i = 1; i <= 4; ++i) {
    Remoto[i] = new QPushButton(QStringLiteral("Remoto %1").arg(i), this);
    Remoto[i]->setObjectName(QStringLiteral("btnRemoto%1").arg(i));
    Remoto[i]->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; }").arg(QLatin1String(cores[i])));
    Remoto[i]->setAutoDefault(true); // Enter presses the focused one
    grade->addWidget(Remoto[i], (i - 1) / 2, (i - 1) % 2);
    connect(Remoto[i], &QPushButton::clicked, this, [i] { bv::maint::ExecutaRemoto(i); });
  }
  raiz->addLayout(grade);
}

TFSugestao::TFSugestao(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FSugestao"));
  setWindowTitle(QStringLiteral("Fale Conosco "));
  auto* raiz = new QVBoxLayout(this);
  auto* convite = new QLabel(QStringLiteral("Envie-nos uma mensagem para que a sua experiência ao usar o software "
                                            "Taliscope seja aprimorada, desde já agradecemos a sua colaboração."),
                             this);
  convite->setWordWrap(true);
  raiz->addWidget(convite);
  auto* campos = new QFormLayout();
  edtEmpresa = new QLineEdit(this);
  edtCnpj = new QLineEdit(this);
  for (QLineEdit* e : {edtEmpresa, edtCnpj}) e->setReadOnly(true);
  edtNome = new QLineEdit(this);
  edtNome->setMaxLength(bv::maint::TSugestaoRegras::kTamanhoNome);
  edtTelefone = new QLineEdit(this);
  cbTipoMensagem = new QComboBox(this);
  cbTipoMensagem->addItems({QStringLiteral("Sugestão"), QStringLiteral("Reclamação")});
  cbTipoMensagem->setCurrentIndex(-1); // no type until one is chosen
  mmMensagem = new QPlainTextEdit(this);
  mmMensagem->setTabChangesFocus(true);
  edtEmpresa->setObjectName(QStringLiteral("edtEmpresa"));
  edtCnpj->setObjectName(QStringLiteral("edtCnpj"));
  edtNome->setObjectName(QStringLiteral("edtNome"));
  edtTelefone->setObjectName(QStringLiteral("edtTelefone"));
  cbTipoMensagem->setObjectName(QStringLiteral("cbTipoMensagem"));
  mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
  campos->addRow(QStringLiteral("Empresa:"), edtEmpresa);
  campos->addRow(QStringLiteral("CNPJ:"), edtCnpj);
  campos->addRow(QStringLiteral("Nome:"), edtNome);
  campos->addRow(QStringLiteral("Celular / Tel Fixo / WhatsApp"), edtTelefone);
  campos->addRow(QStringLiteral("Tipo Mensagem:"), cbTipoMensagem);
  campos->addRow(QStringLiteral("Mensagem:"), mmMensagem);
  raiz->addLayout(campos);
  btnEnviar = new QPushButton(QStringLiteral("Enviar"), this);
  btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
  btnEnviar->setAutoDefault(false);
  raiz->addWidget(btnEnviar);
  connect(btnEnviar, &QPushButton::clicked, this, [this] { Enviar(); });
}

void TFSugestao::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  Regras.Abre();
  edtEmpresa->setText(Regras.Empresa);
  edtCnpj->setText(Regras.Cnpj);
  edtNome->clear();
  mmMensagem->clear();
  edtNome->setFocus();
}

void TFSugestao::Enviar()
{
  Regras.Nome = edtNome->text();
  Regras.Telefone = edtTelefone->text();
  Regras.TipoMensagem = cbTipoMensagem->currentText();
  Regras.Mensagem = mmMensagem->toPlainText();
  if (!Regras.Enviar()) return;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Mensagem enviada com sucesso!"), TAPressioneESC);
  if (TFuncoesUteis::ExibeMensagemComTitulo(QStringLiteral("Você deseja enviar outra mensagem?"), TASimNao,
                                            QStringLiteral("Confirmar"))) {
    mmMensagem->clear();
    mmMensagem->setFocus();
  } else {
    accept();
  }
}

namespace bv::maint::ui {

void MostraSuporte()
{
  TFSuporte w;
  w.exec();
}

void ChamaSugestao()
{
  TFSugestao w;
  w.exec();
}

} // namespace bv::maint::ui
