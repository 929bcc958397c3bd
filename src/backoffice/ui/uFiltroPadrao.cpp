#include "backoffice/ui/uFiltroPadrao.h"

#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/uFormularioLista.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ui/bvComponentes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace bv::retaguarda;
using bv::ui::Nomeado;

TFFiltroPadrao::TFFiltroPadrao(TTipoColuna tipo, const QString& Coluna, const QString& Caption,
                               QWidget* parent)
    : QDialog(parent), coluna_(Coluna), caption_(Caption)
{
  setObjectName(QStringLiteral("FFiltroPadrao"));
  setWindowTitle(TituloFiltro(tipo));
  auto* v = new QVBoxLayout(this);
  auto* superior = new QWidget(this);
  auto* hs = new QHBoxLayout(superior);
  auto* lbOperador = new QLabel(QStringLiteral("Operador "), superior);
  cbOperador = Nomeado(new QComboBox(superior), "cbOperador");
  cbOperador->addItems(OperadoresFiltro(tipo));
  cbOperador->setCurrentIndex(-1);
  hs->addWidget(lbOperador);
  hs->addWidget(cbOperador);
  v->addWidget(superior);
  lbCampo = Nomeado(new QLabel(Caption, this), "lbCampo");
  v->addWidget(lbCampo);
  switch (tipo) {
  case TTipoColuna::Texto: edtCampo = Nomeado(new QLineEdit(this), "edtcampo"); break;
  case TTipoColuna::Inteiro:
  case TTipoColuna::Decimal:
    edtCampo = Nomeado(new QLineEdit(this), "edtCampo");
    edtCampo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCampo));
    break;
  case TTipoColuna::Data:
    dtData = Nomeado(new QDateEdit(QDate::currentDate(), this), "dtData");
    dtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    break;
  case TTipoColuna::Logico:
    chCampo = Nomeado(new QCheckBox(Caption, this), "chCampo");
    lbCampo->hide();
    lbOperador->hide();
    cbOperador->hide();
    break;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{edtCampo, dtData, chCampo})
    if (w) v->addWidget(w);
  auto* inferior = new QWidget(this);
  auto* hi = new QHBoxLayout(inferior);
  BtnCancelar = BotaoPainel(inferior, hi, "BtnCancelar", QStringLiteral("Cancelar"), QStringLiteral("F10"));
  BtnSuporte = BotaoPainel(inferior, hi, "BtnSuporte", QStringLiteral("Suporte"), QStringLiteral("F7"));
  BtnConfirmar = BotaoPainel(inferior, hi, "BtnConfirmar", QStringLiteral("Confirmar"), QStringLiteral("F9"));
  v->addWidget(inferior);
  (new TEnterTabC(this))->SetEnterAsTab(true);
  // Every button first takes the focus from the control being edited.
  connect(BtnCancelar, &QPushButton::clicked, this, [this] {
    setFocus();
    Retorno.reset();
    reject();
  });
  connect(BtnSuporte, &QPushButton::clicked, this, [this] {
    setFocus();
    TFuncoesUteis::AbreSuporteRemoto();
  });
  connect(BtnConfirmar, &QPushButton::clicked, this, [this] {
    setFocus();
    TPedidoFiltro p;
    p.Coluna = coluna_;
    p.Caption = caption_;
    p.Operador = cbOperador->currentText();
    if (edtCampo) p.Valor = edtCampo->text();
    if (dtData) p.Data = dtData->date();
    if (chCampo) p.Marcado = chCampo->isChecked();
    Retorno = p;
    accept();
  });
  if (cbOperador->isVisibleTo(this)) cbOperador->setFocus();
}

void TFFiltroPadrao::keyPressEvent(QKeyEvent* e)
{
  QPushButton* b = e->key() == Qt::Key_F9    ? BtnConfirmar
                   : e->key() == Qt::Key_F10 ? BtnCancelar
                   : e->key() == Qt::Key_F7  ? BtnSuporte
                                             : nullptr;
  if (b) {
    b->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

TFFiltroString::TFFiltroString(const QString& Coluna, const QString& Caption, QWidget* parent)
    : TFFiltroPadrao(TTipoColuna::Texto, Coluna, Caption, parent)
{
  setObjectName(QStringLiteral("FFiltroString"));
}

TFFiltroInteger::TFFiltroInteger(const QString& Coluna, const QString& Caption, QWidget* parent)
    : TFFiltroPadrao(TTipoColuna::Inteiro, Coluna, Caption, parent)
{
  setObjectName(QStringLiteral("FFiltroInteger"));
}

TFFiltroDouble::TFFiltroDouble(const QString& Coluna, const QString& Caption, QWidget* parent)
    : TFFiltroPadrao(TTipoColuna::Decimal, Coluna, Caption, parent)
{
  setObjectName(QStringLiteral("FFiltroDouble"));
}

TFFiltroDate::TFFiltroDate(const QString& Coluna, const QString& Caption, QWidget* parent)
    : TFFiltroPadrao(TTipoColuna::Data, Coluna, Caption, parent)
{
  setObjectName(QStringLiteral("FFiltroDate"));
}

TFFiltroBoolean::TFFiltroBoolean(const QString& Coluna, const QString& Caption, QWidget* parent)
    : TFFiltroPadrao(TTipoColuna::Logico, Coluna, Caption, parent)
{
  setObjectName(QStringLiteral("FFiltroBoolean"));
}

namespace {
// Created, shown modally and freed at every call, so Retorno always starts empty.
template <class D>
std::optional<TPedidoFiltro> ChamaFiltro(const QString& Coluna, const QString& Caption, QWidget* parent)
{
  D d(Coluna, Caption, parent);
  d.exec();
  return d.Retorno;
}
} // namespace

std::optional<TPedidoFiltro> ChamaFiltroString(const QString& Coluna, const QString& Caption, QWidget* parent)
{
  return ChamaFiltro<TFFiltroString>(Coluna, Caption, parent);
}

std::optional<TPedidoFiltro> ChamaFiltroInteger(const QString& Coluna, const QString& Caption, QWidget* parent)
{
  return ChamaFiltro<TFFiltroInteger>(Coluna, Caption, parent);
}

std::optional<TPedidoFiltro> ChamaFiltroDouble(const QString& Coluna, const QString& Caption, QWidget* parent)
{
  return ChamaFiltro<TFFiltroDouble>(Coluna, Caption, parent);
}

std::optional<TPedidoFiltro> ChamaFiltroDate(const QString& Coluna, const QString& Caption, QWidget* parent)
{
  return ChamaFiltro<TFFiltroDate>(Coluna, Caption, parent);
}

std::optional<TPedidoFiltro> ChamaFiltroBoolean(const QString& Coluna, const QString& Caption, QWidget* parent)
{
  return ChamaFiltro<TFFiltroBoolean>(Coluna, Caption, parent);
}

bool AdicionaFiltro(const QString& Coluna, const QString& Caption, const QString& Classe,
                    TFiltrosLista& filtros, QWidget* parent)
{
  TTipoColuna tipo;
  if (!TipoPorClasse(Classe, tipo)) return false;
  std::optional<TPedidoFiltro> r;
  switch (tipo) {
  case TTipoColuna::Texto: r = ChamaFiltroString(Coluna, Caption, parent); break;
  case TTipoColuna::Inteiro: r = ChamaFiltroInteger(Coluna, Caption, parent); break;
  case TTipoColuna::Decimal: r = ChamaFiltroDouble(Coluna, Caption, parent); break;
  case TTipoColuna::Data: r = ChamaFiltroDate(Coluna, Caption, parent); break;
  case TTipoColuna::Logico: r = ChamaFiltroBoolean(Coluna, Caption, parent); break;
  }
  if (!r) return false;
  return filtros.Adiciona(*r);
}
