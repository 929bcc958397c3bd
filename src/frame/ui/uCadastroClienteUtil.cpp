#include "frame/ui/uCadastroClienteUtil.h"

#include "frame/uCadastroClienteRegras.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uSelecioneacidadeRegras.h"
#include "platform/db/Field.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFCadastroClienteUtil::TFCadastroClienteUtil(TPedidoCadastroCliente& Pedido, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), Pedido(Pedido)
{
  setObjectName(QStringLiteral("FCadastroClienteUtil"));
  setWindowTitle(QStringLiteral("Cadastro de Cliente"));
  setModal(true);
  auto* form = new QFormLayout;
  auto edit = [&](const char* nome, const char* coluna, const char* rotulo) {
    auto* e = Nomeado(new QLineEdit(this), nome);
    form->addRow(QString::fromUtf8(rotulo), e);
    campos_.emplace_back(coluna, e);
    return e;
  };
  DBRAZAOSOCIALNOME = edit("DBRAZAOSOCIALNOME", "razaosocialnome", "Razão Social / Nome");
  DBCNPJCPF = edit("DBCNPJCPF", "cnpjcpf", "CPF / CNPJ");
  DBTELEFONE = edit("DBTELEFONE", "telefone", "Telefone");
  DBCELULAR = edit("DBCELULAR", "celular", "Celular");
  DBEMAIL = edit("DBEMAIL", "email", "E-mail");
  DBCEP = edit("DBCEP", "cep", "CEP");
  DBLOGRADOURO = edit("DBLOGRADOURO", "logradouro", "Endereço");
  DBNUMERO = edit("DBNUMERO", "numero", "Número");
  DBBAIRRO = edit("DBBAIRRO", "bairro", "Bairro");
  DBCIDADE = Nomeado(new QComboBox(this), "DBCIDADE");
  btnLocalizaCidade = Nomeado(new QPushButton(QStringLiteral("..."), this), "btnLocalizaCidade");
  auto* cidade = new QHBoxLayout;
  cidade->addWidget(DBCIDADE, 1);
  cidade->addWidget(btnLocalizaCidade);
  form->addRow(QStringLiteral("Cidade"), cidade);
  btnConfirmar = Nomeado(new QPushButton(QStringLiteral("Confirmar"), this), "btnConfirmar");
  btnCancelar = Nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
  for (QPushButton* b : {btnLocalizaCidade, btnConfirmar, btnCancelar})
    b->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  auto* janela = new QVBoxLayout(this);
  janela->addLayout(form);
  janela->addLayout(botoes);
  resize(520, 420);
  new bv::ui::TKitEnterTab(this);
  connect(btnLocalizaCidade, &QPushButton::clicked, this, &TFCadastroClienteUtil::LocalizaCidade);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFCadastroClienteUtil::Confirma);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFCadastroClienteUtil::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  try {
    TCadastroClienteRegras::PreparaNovo(Pedido);
    for (const auto& [coluna, edit] : campos_)
      edit->setText(Pedido.TabCliente.FieldByName(QLatin1String(coluna)).AsString());
    DBCIDADE->clear();
    DBCIDADE->addItem(QString(), QVariant());
    bv::db::Query& cidades = Pedido.QListaCidade;
    if (!cidades.Active()) cidades.Open();
    for (cidades.First(); !cidades.Eof(); cidades.Next())
      DBCIDADE->addItem(cidades.FieldByName(QStringLiteral("nomecidade")).AsString(),
                        cidades.FieldByName(QStringLiteral("codcidade")).AsInteger());
    MostraCidade();
    DBRAZAOSOCIALNOME->setFocus();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFCadastroClienteUtil.FormShow"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao abrir o cliente")));
  }
}

void TFCadastroClienteUtil::MostraCidade()
{
  const bv::db::Field& f = Pedido.TabCliente.FieldByName(QStringLiteral("codcidade"));
  const int i = f.IsNull() ? 0 : DBCIDADE->findData(f.AsInteger());
  DBCIDADE->setCurrentIndex(i < 0 ? 0 : i);
}

void TFCadastroClienteUtil::LocalizaCidade()
{
  try {
    TSelecaoCidadeRegras r(Pedido.QListaCidade, Pedido.TabCliente);
    bv::ui::GetPresenter()->MostrarJanela(r);
    if (r.Escolheu) MostraCidade();
    DBCIDADE->setFocus();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFCadastroClienteUtil.btnLocalizaCidadeClick"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao listar as cidades")));
  }
}

void TFCadastroClienteUtil::Confirma()
{
  try {
    bv::db::Query& t = Pedido.TabCliente;
    for (const auto& [coluna, edit] : campos_) {
      bv::db::Field& f = t.FieldByName(QLatin1String(coluna));
      const QString texto = edit->text().trimmed();
      if (texto.isEmpty())
        f.Clear();
      else
        f.SetAsString(texto);
    }
    const QVariant cidade = DBCIDADE->currentData();
    if (cidade.isValid())
      t.FieldByName(QStringLiteral("codcidade")).SetAsInteger(cidade.toInt());
    else
      t.FieldByName(QStringLiteral("codcidade")).Clear();
    if (TCadastroClienteRegras::Confirma(Pedido))
      accept();
    else
      DBRAZAOSOCIALNOME->setFocus();
  } catch (const std::exception& ex) {
    TFuncoesUteis::RegistraErroExibe(QStringLiteral("TFCadastroClienteUtil.btnConfirmarClick"),
                                     TFuncoesUteis::MensagemOperador(ex, QStringLiteral("Erro ao gravar o cliente")));
  }
}
