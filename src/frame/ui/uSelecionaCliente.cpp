#include "frame/ui/uSelecionaCliente.h"

#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "frame/ui/uGradeConsulta.h"
#include "platform/db/Field.h"
#include "platform/ui/bvComponentes.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using bv::ui::Nomeado;

namespace {

void NegritoCliente(QWidget* w, bool negrito)
{
  QFont f = w->font();
  f.setBold(negrito);
  w->setFont(f);
}

} // namespace

template <class F>
void TFSelecionaCliente::Protegido(const char* Funcao, F&& f)
{
  bv::TGuarda::Protege(QStringLiteral("TFSelecionaCliente.") + QLatin1String(Funcao),
                       QStringLiteral("Erro ao listar os clientes"), f);
}

TFSelecionaCliente::TFSelecionaCliente(TSelecionaClienteRegras& Regras, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), Regras(Regras)
{
  setObjectName(QStringLiteral("FSelecionaCliente"));
  setWindowTitle(QStringLiteral("Selecionar Cliente"));
  setModal(true);
  auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

  lbCodigo = Nomeado(new QLabel(QStringLiteral("Código"), this), "lbCodigo");
  edtPesquisaCodigo = Nomeado(new QLineEdit(this), "edtPesquisaCodigo");
  edtPesquisaCodigo->setValidator(digitos);
  Label1 = Nomeado(new QLabel(QStringLiteral("Nome"), this), "Label1");
  edtpesquisa = Nomeado(new QLineEdit(this), "edtpesquisa");
  Label2 = Nomeado(new QLabel(QStringLiteral("CPF / CNPJ"), this), "Label2");
  edtCPFCNPJ = Nomeado(new QLineEdit(this), "edtCPFCNPJ");
  Label3 = Nomeado(new QLabel(QStringLiteral("Telefone"), this), "Label3");
  edtTelefone = Nomeado(new QLineEdit(this), "edtTelefone");
  edtTelefone->setValidator(digitos);

  rgordernar = Nomeado(new QGroupBox(QStringLiteral(" Ordernar Por "), this), "rgordernar");
  auto* lo = new QHBoxLayout(rgordernar);
  const char* const itens[] = {"Código", "Nome", "CPF/CNPJ"};
  for (int i = 0; i < 3; ++i) {
    rbOrdem[i] = new QRadioButton(QString::fromUtf8(itens[i]), rgordernar);
    rbOrdem[i]->setObjectName(QStringLiteral("rgordernar%1").arg(i));
    lo->addWidget(rbOrdem[i]);
    rbOrdem[i]->installEventFilter(this);
    connect(rbOrdem[i], &QRadioButton::clicked, this, [this, i] {
      Protegido("rgordernarClick", [&] {
        this->Regras.Ordem = i;
        AtivaListaCliente();
      });
    });
  }
  rbOrdem[1]->setChecked(true);

  DBGrid1 = Nomeado(new TGradeConsulta(this), "DBGrid1");
  {
    QPalette cores = DBGrid1->palette(); // the selected row in white on the highlight colour
    cores.setColor(QPalette::HighlightedText, Qt::white);
    DBGrid1->setPalette(cores);
  }
  SpeedButton1 = Nomeado(new QPushButton(QStringLiteral("+"), this), "SpeedButton1");
  lbHintCadastrar = Nomeado(new QLabel(QStringLiteral("F10 - Cadastrar Novo Cliente"), this), "lbHintCadastrar");
  lbHintAlterar = Nomeado(new QLabel(QStringLiteral("F2 - Alterar Cliente"), this), "lbHintAlterar");
  BitBtn1 = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "BitBtn1");
  BitBtn2 = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtn2");
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  SpeedButton1->setAutoDefault(false);
  pnTeclado = Nomeado(new QFrame(this), "pnTeclado");
  pnTeclado->setFixedHeight(200);
  auto* lt = new QVBoxLayout(pnTeclado);
  lt->setContentsMargins(0, 0, 0, 0);
  lt->addWidget(Nomeado(new bv::ui::TTouchKeyboard(pnTeclado), "TouchKeyboard1"));

  auto* busca = new QGridLayout;
  busca->addWidget(lbCodigo, 0, 0);
  busca->addWidget(Label1, 0, 1);
  busca->addWidget(Label2, 0, 2);
  busca->addWidget(Label3, 0, 3);
  busca->addWidget(edtPesquisaCodigo, 1, 0);
  busca->addWidget(edtpesquisa, 1, 1);
  busca->addWidget(edtCPFCNPJ, 1, 2);
  busca->addWidget(edtTelefone, 1, 3);
  busca->setColumnStretch(1, 3);
  auto* meio = new QHBoxLayout;
  meio->addWidget(rgordernar);
  meio->addStretch();
  meio->addWidget(SpeedButton1);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(lbHintCadastrar);
  rodape->addWidget(lbHintAlterar);
  rodape->addStretch();
  rodape->addWidget(BitBtn1);
  rodape->addWidget(BitBtn2);
  auto* janela = new QVBoxLayout(this);
  janela->setSizeConstraint(QLayout::SetNoConstraint);
  janela->addLayout(busca);
  janela->addLayout(meio);
  janela->addWidget(DBGrid1, 1);
  janela->addLayout(rodape);
  janela->addWidget(pnTeclado);
  resize(820, 620);

  connect(edtpesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
    Protegido("edtpesquisaChange", [&] {
      if (this->Regras.PesquisaNome(t)) DBGrid1->Sincroniza();
    });
  });
  connect(edtCPFCNPJ, &QLineEdit::textEdited, this, [this](const QString& t) {
    Protegido("edtCPFCNPJChange", [&] {
      if (this->Regras.PesquisaCPFCNPJ(t)) DBGrid1->Sincroniza();
    });
  });
  connect(edtTelefone, &QLineEdit::textEdited, this, [this](const QString& t) {
    Protegido("edtTelefoneChange", [&] {
      if (this->Regras.PesquisaTelefone(t)) DBGrid1->Sincroniza();
    });
  });
  connect(edtPesquisaCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
    Protegido("edtPesquisaCodigoChange", [&] {
      if (this->Regras.PesquisaCodigo(t)) DBGrid1->Sincroniza();
    });
  });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { Novo(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    this->Regras.Confirmar();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    this->Regras.Cancelar();
    reject();
  });
  for (QWidget* w : std::initializer_list<QWidget*>{edtPesquisaCodigo, edtpesquisa, edtCPFCNPJ, edtTelefone,
                                                    DBGrid1, rgordernar, BitBtn1, BitBtn2})
    w->installEventFilter(this);
}

void TFSelecionaCliente::Carrega()
{
  const TSelecionaClienteRegras& r = Regras;
  DBGrid1->Carrega(Regras.Lista,
                   {r.ColunaCodigo(), QStringLiteral("razaosocialnome"), QStringLiteral("cnpjcpf"),
                    QStringLiteral("telefone"), QStringLiteral("celular")},
                   {r.RotuloCodigo(), QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ"),
                    QStringLiteral("Telefone"), QStringLiteral("Celular")},
                   [&r](bv::db::Query& q) {
                     const bv::db::Field& f = q.FieldByName(QStringLiteral("inativo"));
                     return r.Destaca(!f.IsNull() && f.AsBoolean());
                   });
}

void TFSelecionaCliente::AtivaListaCliente()
{
  Regras.AtivaListaCliente();
  Carrega();
}

void TFSelecionaCliente::Foca(TFocoCliente f)
{
  switch (f) {
  case TFocoCliente::Codigo: edtPesquisaCodigo->setFocus(); break;
  case TFocoCliente::Nome: edtpesquisa->setFocus(); break;
  case TFocoCliente::CPFCNPJ: edtCPFCNPJ->setFocus(); break;
  case TFocoCliente::Telefone: edtTelefone->setFocus(); break;
  case TFocoCliente::Grade: DBGrid1->setFocus(); break;
  case TFocoCliente::Confirmar: BitBtn1->setFocus(); break;
  }
}

void TFSelecionaCliente::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  Protegido("FormShow", [&] {
    TFuncoesUteis::OcultaTeclado(this, false);
    const TFocoCliente foco = Regras.Inicia();
    lbCodigo->setText(Regras.RotuloCodigo());
    Carrega();
    for (QLineEdit* ed : {edtPesquisaCodigo, edtpesquisa, edtCPFCNPJ, edtTelefone})
      ed->clear();
    Foca(foco);
  });
}

void TFSelecionaCliente::Novo()
{
  Protegido("SpeedButton1Click", [&] {
    const int32_t codigo = TFuncoesUteis::CadastraCliente();
    if (codigo <= 0) return;
    Regras.AposCadastro(codigo);
    Carrega();
  });
}

void TFSelecionaCliente::Altera()
{
  Protegido("FormKeyDown", [&] {
    const int32_t codigo = Regras.CodigoAtual();
    if (codigo <= 0) return;
    TFuncoesUteis::EditaCliente(codigo);
    Regras.AposCadastro(codigo);
    Carrega();
  });
}

void TFSelecionaCliente::keyPressEvent(QKeyEvent* e)
{
  switch (e->key()) {
  case Qt::Key_F10: Novo(); return;
  case Qt::Key_F2: Altera(); return;
  case Qt::Key_Escape: reject(); return; // the result stays as it was
  case Qt::Key_Return:
  case Qt::Key_Enter: bv::ui::PressionaBotaoFocado(this, e); return; // the focused button, never the default one
  default: QDialog::keyPressEvent(e);
  }
}

bool TFSelecionaCliente::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
    const bool entra = e->type() == QEvent::FocusIn;
    if (o == edtPesquisaCodigo)
      NegritoCliente(lbCodigo, entra);
    else if (o == edtpesquisa)
      NegritoCliente(Label1, entra);
    else if (o == DBGrid1 || o == rgordernar || o == BitBtn1 || o == BitBtn2)
      NegritoCliente(static_cast<QWidget*>(o), entra);
    else if (o == rbOrdem[0] || o == rbOrdem[1] || o == rbOrdem[2])
      NegritoCliente(rgordernar, entra); // the group has the focus while one of its items has it
  } else if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == edtPesquisaCodigo) {
        bool limpa = false;
        const TFocoCliente f = Regras.EnterCodigo(edtPesquisaCodigo->text(), limpa);
        if (limpa) edtPesquisaCodigo->clear();
        Foca(f);
        return true;
      }
      if (o == edtpesquisa) {
        Foca(TFocoCliente::Grade);
        return true;
      }
      if (o == DBGrid1) {
        Foca(TFocoCliente::Confirmar);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}
