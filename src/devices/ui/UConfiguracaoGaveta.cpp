#include "devices/ui/UConfiguracaoGaveta.h"

#include "entities/till/Controller.Caixa.h"
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uCorJanela.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvComponentes.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFConfiguracaoGaveta::TFConfiguracaoGaveta(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("FConfiguracaoGaveta"));
  setWindowTitle(QStringLiteral("Configuração Gaveta"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(QFont(QStringLiteral("Tahoma")));

  // The till's look: white panels on the blue background.
  bv::frame::ui::PintaFundoJanela(*this);
  const auto painel = [this](const char* nome) {
    auto* p = new QWidget(this);
    p->setObjectName(QString::fromLatin1(nome));
    bv::frame::ui::PintaPainelBranco(*p);
    return p;
  };
  Panel1 = painel("Panel1");
  Panel2 = painel("Panel2");

  Label2 = new QLabel(QStringLiteral("Modelo Impressora"), Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  cbModelo = new QComboBox(Panel1);
  cbModelo->setObjectName(QStringLiteral("cbModelo"));
  cbModelo->addItems({QStringLiteral("Texto"), QStringLiteral("Epson"), QStringLiteral("Bematech"),
                      QStringLiteral("Daruma"), QStringLiteral("Elgin"), QStringLiteral("Diebold")});
  cbModelo->setFixedWidth(106);
  Label1 = new QLabel(QStringLiteral("Porta Impressora"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  cbPorta = new QComboBox(Panel1);
  cbPorta->setObjectName(QStringLiteral("cbPorta"));
  cbPorta->setEditable(true);
  cbPorta->setFixedWidth(236);
  BitBtn3 = new QPushButton(QStringLiteral("Testar Gaveta"), Panel1);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  BitBtn1 =
      bv::ui::BotaoComFigura(QStringLiteral("Confirmar"), QStyle::SP_DialogApplyButton, "BitBtn1", Panel2);
  BitBtn2 =
      bv::ui::BotaoComFigura(QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, "BitBtn2", Panel2);

  // Tight margins, the test beside the port's caption: the whole fits the window's 366 by 140.
  auto* cima = new QGridLayout(Panel1);
  cima->setContentsMargins(2, 2, 2, 2);
  cima->setHorizontalSpacing(2);
  cima->setVerticalSpacing(2);
  cima->addWidget(Label2, 0, 0, Qt::AlignBottom);
  cima->addWidget(Label1, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
  cima->addWidget(BitBtn3, 0, 1, Qt::AlignRight);
  cima->addWidget(cbModelo, 1, 0);
  cima->addWidget(cbPorta, 1, 1);
  QHBoxLayout* botoes = bv::ui::LinhaBotoes({BitBtn1, BitBtn2});
  botoes->setContentsMargins(3, 2, 3, 2);
  Panel2->setLayout(botoes);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(3, 3, 3, 3);
  v->setSpacing(3);
  v->addWidget(Panel1);
  v->addWidget(Panel2);
  setTabOrder(cbModelo, cbPorta);
  setTabOrder(cbPorta, BitBtn3);
  setTabOrder(BitBtn3, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setFixedSize(QSize(366, 140).expandedTo(sizeHint())); // a tool window: not resizable
  // Centred on the screen, whichever window opened it, also once the window manager has framed it.
  bv::ui::CentraAoMostrar(this);

  connect(BitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    bv::TGuarda::Protege("TFConfiguracaoGaveta.BitBtn3Click", bv::TGuarda::ErroBanco(), [this] { BitBtn3Click(); });
  });
}

void TFConfiguracaoGaveta::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  FormShow();
}

void TFConfiguracaoGaveta::FormShow()
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  const TCaixa& caixa = e.Caixa();
  const QString modelo = caixa.ModeloImpressoraGaveta;
  const QString porta = caixa.PortaImpressoraGaveta;
  cbPorta->clear();
  if (!porta.isEmpty()) cbPorta->addItem(porta);
  QStringList seriais, usb, filas;
  if (const std::shared_ptr<IKitPosPrinter> impressora = e.ImpressoraPos())
    impressora->PortasDisponiveis(seriais, usb, filas);
  cbPorta->addItems(seriais);
  cbPorta->addItems(usb);
  cbPorta->addItems(filas);
  cbPorta->addItem(QStringLiteral("TCP:192.168.X.XX:9100"));
  cbPorta->setCurrentText(porta);
  cbModelo->setCurrentIndex(cbModelo->findText(modelo));
}

void TFConfiguracaoGaveta::BitBtn1Click()
{
  try {
    // Stored into the till row, which the station then reads again.
    bv::pdv::IEstacao& e = bv::pdv::Estacao();
    const int codcaixa = e.Caixa().Codcaixa ? e.Caixa().Codcaixa : e.Caixa(true).Codcaixa;
    if (!codcaixa) throw bv::Exception(QStringLiteral("Estação sem caixa"));
    // A make the list does not hold shows none; left unchosen, the stored one stays.
    QList<bv::TCampoValor> campos{bv::CampoValor(&TCaixa::PortaImpressoraGaveta, cbPorta->currentText().trimmed())};
    if (cbModelo->currentIndex() >= 0)
      campos << bv::CampoValor(&TCaixa::ModeloImpressoraGaveta, cbModelo->currentText());
    TController_Caixa::GetDao(&e.Conexao())->Update(campos, {bv::CampoValor(&TCaixa::Codcaixa, int32_t(codcaixa))});
    const TCaixa& caixa = e.Caixa(true);
    PDV::ConfiguraImpressoraGaveta(caixa.ModeloImpressoraGaveta, caixa.PortaImpressoraGaveta);
    FuncoesUteis::ExibeMensagem(QStringLiteral("Configuração gravada\r\ncom sucesso!"), bv::TAPressioneESC);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TFConfiguracaoGaveta.BitBtn1Click"),
                                       bv::TGuarda::Causa(e, QString()));
    FuncoesUteis::ExibeMensagem(QStringLiteral("Não Foi Possível Gravar a Configuração"), bv::TAPressioneESC);
  }
  QDialog::accept();
}

void TFConfiguracaoGaveta::BitBtn2Click()
{
  reject();
}

void TFConfiguracaoGaveta::BitBtn3Click()
{
  PDV::ConfiguraImpressoraGaveta(cbModelo->currentText(), cbPorta->currentText().trimmed());
  PDV::AbreGaveta(0);
}
