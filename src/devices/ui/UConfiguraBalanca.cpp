#include "devices/ui/UConfiguraBalanca.h"

#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/ini/IniFiles.h"
#include "platform/rtl/BrFormat.h"
#include "platform/ui/bvComponentes.h"
#include "till/bvEstacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TFConfiguraBalanca* FConfiguraBalanca = nullptr;

namespace {

const QString kSecao = QStringLiteral("balanca");

QComboBox* Lista(QWidget* pai, const char* nome, const QStringList& itens, bool editavel = false)
{
  auto* c = new QComboBox(pai);
  c->setObjectName(QLatin1String(nome));
  c->addItems(itens);
  c->setEditable(editavel);
  return c;
}

QLabel* Rotulo(QWidget* pai, const char* texto, QWidget* campo)
{
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  l->setBuddy(campo);
  return l;
}

void Compacta(QLayout& l)
{
  l.setContentsMargins(6, 4, 6, 4);
  l.setSpacing(4);
}

// Runs a handler under the window's guard: a failure is logged and shown in the program's words.
void ComTratador(const std::function<void()>& f)
{
  bv::TGuarda::Protege("TFConfiguraBalanca", bv::TGuarda::ErroBanco(), f);
}

} // namespace

QString TFConfiguraBalanca::ArquivoBalanca()
{
  return bv::app::PastaPrograma() + QStringLiteral("balanca.ini");
}

void TFConfiguraBalanca::MostraModal(QWidget* pai)
{
  const std::unique_ptr<TFConfiguraBalanca> janela(FConfiguraBalanca ? FConfiguraBalanca : new TFConfiguraBalanca(pai));
  FConfiguraBalanca = janela.get();
  janela->exec();
  FConfiguraBalanca = nullptr;
}

TFConfiguraBalanca::TFConfiguraBalanca(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FConfiguraBalanca"));
  setWindowTitle(QStringLiteral("Configuração Balança "));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(387, 369);
  bv::frame::ui::PintaFundoJanela(*this);

  GroupBox1 = new QGroupBox(QStringLiteral(" Parâmetros "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  // Each label names the model its index selects, so a stored "modelo" always means the same driver.
  cmbBalanca = Lista(GroupBox1, "cmbBalanca",
                     {QStringLiteral("Nenhuma"), QStringLiteral("Filizola"), QStringLiteral("Toledo"),
                      QStringLiteral("Toledo 2090"), QStringLiteral("Toledo 2180"), QStringLiteral("Urano"),
                      QStringLiteral("LucasTec")});
  QStringList portas;
  for (int i = 1; i <= 8; ++i)
    portas << QStringLiteral("COM%1").arg(i);
  cmbPortaSerial = Lista(GroupBox1, "cmbPortaSerial", portas, true);
  cmbPortaSerial->setCurrentText(QStringLiteral("COM1"));
  cmbBaudRate = Lista(GroupBox1, "cmbBaudRate",
                      {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000",
                       "57600"});
  cmbBaudRate->setCurrentText(QStringLiteral("9600"));
  cmbDataBits = Lista(GroupBox1, "cmbDataBits", {"5", "6", "7", "8"});
  cmbDataBits->setCurrentText(QStringLiteral("8"));
  cmbParity = Lista(GroupBox1, "cmbParity", {"none", "odd", "even", "mark", "space"});
  cmbStopBits = Lista(GroupBox1, "cmbStopBits", {"s1", "s1,5", "s2", ""});
  cmbHandShaking = Lista(GroupBox1, "cmbHandShaking",
                         {QStringLiteral("Nenhum"), QStringLiteral("XON/XOFF"), QStringLiteral("RTS/CTS"),
                          QStringLiteral("DTR/DSR")});
  // Two lists a row, each after its caption, so that the window keeps its size.
  auto* f1 = new QGridLayout(GroupBox1);
  Compacta(*f1);
  const std::pair<const char*, QComboBox*> parametros[] = {
      {"Balanca", cmbBalanca},     {"Porta Serial", cmbPortaSerial}, {"Velocidade", cmbBaudRate},
      {"Bit de Dados", cmbDataBits}, {"Paridade", cmbParity},         {"Bit de Parada", cmbStopBits},
      {"Tipo de Comunicação", cmbHandShaking}};
  for (int i = 0; i < 6; ++i) {
    const int linha = i / 2, coluna = (i % 2) * 2;
    f1->addWidget(Rotulo(GroupBox1, parametros[i].first, parametros[i].second), linha, coluna);
    f1->addWidget(parametros[i].second, linha, coluna + 1);
  }
  // The longest caption over the first two columns, its list over the other two.
  f1->addWidget(Rotulo(GroupBox1, parametros[6].first, parametros[6].second), 3, 0, 1, 2);
  f1->addWidget(parametros[6].second, 3, 2, 1, 2);
  f1->setColumnStretch(1, 1);
  f1->setColumnStretch(3, 1);

  GroupBox2 = new QGroupBox(QStringLiteral(" Resposta Balança "), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  btnDesconectar = new QPushButton(QStringLiteral("Desativar"), GroupBox2);
  btnDesconectar->setObjectName(QStringLiteral("btnDesconectar"));
  btnDesconectar->setEnabled(false);
  btnConectar = new QPushButton(QStringLiteral("Ativar"), GroupBox2);
  btnConectar->setObjectName(QStringLiteral("btnConectar"));
  btnLerPeso = new QPushButton(QStringLiteral("Testar"), GroupBox2);
  btnLerPeso->setObjectName(QStringLiteral("btnLerPeso"));
  btnLerPeso->setEnabled(false);
  sttPeso = new QLabel(GroupBox2);
  sttPeso->setObjectName(QStringLiteral("sttPeso"));
  QFont negrito = sttPeso->font();
  negrito.setBold(true);
  negrito.setPointSize(negrito.pointSize() + 4);
  sttPeso->setFont(negrito);
  edtTimeOut = new QLineEdit(QStringLiteral("2000"), GroupBox2);
  edtTimeOut->setObjectName(QStringLiteral("edtTimeOut"));
  chkMonitorar = new QCheckBox(QStringLiteral("Monitorar a Balança"), GroupBox2);
  chkMonitorar->setObjectName(QStringLiteral("chkMonitorar"));
  chkMonitorar->setChecked(true);
  sttResposta = new QLabel(GroupBox2);
  sttResposta->setObjectName(QStringLiteral("sttResposta"));
  mmMensagem = new QPlainTextEdit(GroupBox2);
  mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
  // The buttons over the weight, the time-out and the response; the message beside them.
  auto* f2 = new QGridLayout(GroupBox2);
  Compacta(*f2);
  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(4);
  botoes->addWidget(btnDesconectar);
  botoes->addWidget(btnConectar);
  botoes->addWidget(btnLerPeso);
  f2->addLayout(botoes, 0, 0, 1, 2);
  f2->addWidget(Rotulo(GroupBox2, "Ultimo Peso Lido:", sttPeso), 1, 0);
  f2->addWidget(sttPeso, 1, 1);
  f2->addWidget(Rotulo(GroupBox2, "Tempo De Espera", edtTimeOut), 2, 0);
  f2->addWidget(edtTimeOut, 2, 1);
  f2->addWidget(chkMonitorar, 3, 0, 1, 2);
  f2->addWidget(Rotulo(GroupBox2, "Ultima Resposta", sttResposta), 4, 0);
  f2->addWidget(sttResposta, 4, 1);
  f2->addWidget(Rotulo(GroupBox2, "Mensagem", mmMensagem), 0, 2);
  f2->addWidget(mmMensagem, 1, 2, 4, 1);
  mmMensagem->setMinimumWidth(80);
  mmMensagem->setMaximumHeight(80);
  f2->setColumnStretch(2, 1);

  BitBtn1 = bv::ui::BotaoComFigura(QStringLiteral("Gravar"), QStyle::SP_DialogSaveButton, "BitBtn1", this);
  BitBtn2 =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "BitBtn2", this);

  auto* Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* baixo = bv::ui::LinhaBotoes({BitBtn1, BitBtn2});
  Panel1->setLayout(baixo);
  for (QWidget* painel : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2), Panel1})
    bv::frame::ui::PintaPainelBranco(*painel);
  auto* v = new QVBoxLayout(this);
  Compacta(*v);
  v->addWidget(GroupBox1);
  v->addWidget(GroupBox2);
  v->addWidget(Panel1);
  setFixedSize(387, 369); // a tool window: not resizable

  connect(btnConectar, &QPushButton::clicked, this, [this] { btnConectarClick(); });
  connect(btnDesconectar, &QPushButton::clicked, this, [this] { ComTratador([this] { btnDesconectarClick(); }); });
  connect(btnLerPeso, &QPushButton::clicked, this, [this] { ComTratador([this] { btnLerPesoClick(); }); });
  connect(BitBtn1, &QToolButton::clicked, this, [this] { ComTratador([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFConfiguraBalanca::carregacomponente()
{
  try {
    const std::shared_ptr<IKitBAL> bal = bv::pdv::Estacao().Balanca();
    if (!bal) return;
    if (bal->Ativo()) bal->Desativar();
    bal->SetModelo(cmbBalanca->currentIndex());
    bal->SetHandShake(cmbHandShaking->currentIndex());
    bal->SetParity(cmbParity->currentIndex());
    bal->SetStop(cmbStopBits->currentIndex());
    bal->SetData(cmbDataBits->currentText().toInt());
    bal->SetBaud(cmbBaudRate->currentText().toInt());
    bal->SetPorta(cmbPortaSerial->currentText());
    bal->Ativar();
  } catch (const std::exception&) {
    // the set-up ends silently; the scale stays as the error left it
  }
}

void TFConfiguraBalanca::btnConectarClick()
{
  carregacomponente();
  // Connected only when the scale really is.
  const std::shared_ptr<IKitBAL> bal = bv::pdv::Estacao().Balanca();
  const bool ativo = bal && bal->Ativo();
  btnConectar->setEnabled(!ativo);
  GroupBox1->setEnabled(!ativo);
  btnDesconectar->setEnabled(ativo);
  btnLerPeso->setEnabled(ativo);
}

void TFConfiguraBalanca::btnDesconectarClick()
{
  if (const std::shared_ptr<IKitBAL> bal = bv::pdv::Estacao().Balanca()) bal->Desativar();
  btnConectar->setEnabled(true);
  GroupBox1->setEnabled(true);
  btnDesconectar->setEnabled(false);
  btnLerPeso->setEnabled(false);
}

void TFConfiguraBalanca::btnLerPesoClick()
{
  sttPeso->clear();
  bool ok = false;
  int tempo = edtTimeOut->text().trimmed().toInt(&ok);
  if (!ok) tempo = 2000;
  const std::shared_ptr<IKitBAL> bal = bv::pdv::Estacao().Balanca();
  if (!bal) return; // the button is off without a scale
  bal->LePeso(tempo);
  sttPeso->setText(bv::FloatToStr(bal->LePeso(tempo)));
}

void TFConfiguraBalanca::BitBtn1Click()
{
  bv::ini::TIniFile ini(ArquivoBalanca());
  ini.WriteInteger(kSecao, QStringLiteral("modelo"), cmbBalanca->currentIndex());
  ini.WriteInteger(kSecao, QStringLiteral("serial"), cmbPortaSerial->findText(cmbPortaSerial->currentText()));
  ini.WriteInteger(kSecao, QStringLiteral("baud"), cmbBaudRate->currentIndex());
  ini.WriteInteger(kSecao, QStringLiteral("data"), cmbDataBits->currentIndex());
  ini.WriteString(kSecao, QStringLiteral("parity"), cmbParity->currentText());
  ini.WriteString(kSecao, QStringLiteral("stop"), cmbStopBits->currentText());
  ini.WriteString(kSecao, QStringLiteral("handshaking"), cmbHandShaking->currentText());
  btnDesconectarClick();
  btnConectarClick();
  FuncoesUteis::ExibeMensagem(QStringLiteral("Configuração gravada\r\ncom sucesso!"), bv::TAPressioneESC);
  accept();
}

void TFConfiguraBalanca::BitBtn2Click()
{
  reject();
}

void TFConfiguraBalanca::LerIni()
{
  btnDesconectarClick();
  const bv::ini::TIniFile ini(ArquivoBalanca());
  cmbBalanca->setCurrentIndex(ini.ReadInteger(kSecao, QStringLiteral("modelo"), 0));
  cmbPortaSerial->setCurrentIndex(ini.ReadInteger(kSecao, QStringLiteral("serial"), 0));
  cmbBaudRate->setCurrentIndex(ini.ReadInteger(kSecao, QStringLiteral("baud"), 0));
  cmbDataBits->setCurrentIndex(ini.ReadInteger(kSecao, QStringLiteral("data"), 0));
  cmbParity->setCurrentIndex(cmbParity->findText(ini.ReadString(kSecao, QStringLiteral("parity"))));
  cmbStopBits->setCurrentIndex(cmbStopBits->findText(ini.ReadString(kSecao, QStringLiteral("stop"))));
  cmbHandShaking->setCurrentIndex(cmbHandShaking->findText(ini.ReadString(kSecao, QStringLiteral("handshaking"))));
  btnConectarClick();
}

void TFConfiguraBalanca::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // Centred on the screen, whichever window opened it.
  bv::ui::CentraNaTela(this);
  // A balanca.ini that cannot be read is told and recorded; the window opens with its lists as they are.
  ComTratador([this] { LerIni(); });
}

void TFConfiguraBalanca::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    BitBtn2->click();
    return;
  }
  QDialog::keyPressEvent(e);
}
