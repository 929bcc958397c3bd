/*
 * Lays out a list's paging and search bar and keeps it in step with the TPaginacao it holds by
 * reference, which must therefore outlive it. Page, size and search actions go to p_ through
 * guarda_, while a change of field or operator goes to it directly. Atualiza brings the state back
 * to the labels, buttons and combos after each opening. The combos are listened to by activated,
 * which only the user's choice emits, so refilling them starts nothing.
 */
#include "backoffice/ui/uBarraPaginacao.h"

#include "backoffice/bvColunasLista.h"
#include "backoffice/uPaginacao.h"
#include "platform/ui/bvComponentes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using bv::retaguarda::TPaginacao;
using bv::ui::Nomeado;

TBarraPaginacao::TBarraPaginacao(TPaginacao& Paginacao,
                                 std::function<void(const QString&, const std::function<void()>&)> Guarda,
                                 QWidget* parent)
    : QWidget(parent), p_(Paginacao), guarda_(std::move(Guarda))
{
  setObjectName(QStringLiteral("PainelPaginacao"));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  CbCampoPesquisa = Nomeado(new QComboBox(this), "CbCampoPesquisa");
  CbCampoPesquisa->setMinimumWidth(140);
  CbOperadorPesquisa = Nomeado(new QComboBox(this), "CbOperadorPesquisa");
  CbOperadorPesquisa->setMinimumWidth(120);
  CbOperadorPesquisa->setEnabled(false);
  EdtPesquisa = Nomeado(new QLineEdit(this), "EdtPesquisa");
  EdtPesquisa->setMinimumWidth(200);
  h->addWidget(CbCampoPesquisa);
  h->addWidget(CbOperadorPesquisa);
  h->addWidget(EdtPesquisa, 1);
  LbRegistros = Nomeado(new QLabel(this), "LbRegistros");
  h->addWidget(LbRegistros);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("BtnPg%1").arg(i + 1));
    b->setAutoDefault(false);
    b->setFixedWidth(44);
    b->setEnabled(false);
    connect(b, &QPushButton::clicked, this, [this, b] {
      // Atualiza keeps each button's page in this property, so the handler needs no page of its
      // own. A property not yet set reads as 0 and goes nowhere.
      const int pagina = b->property("pagina").toInt();
      if (pagina > 0) guarda_(QStringLiteral("Paginacao"), [this, pagina] { p_.Ir_Pagina(pagina); });
    });
    BtnPg[size_t(i)] = b;
    h->addWidget(b);
  }
  LbPagina = Nomeado(new QLabel(this), "LbPagina");
  h->addWidget(LbPagina);
  CbLimit = Nomeado(new QComboBox(this), "CbLimit");
  CbLimit->setEditable(true);
  CbLimit->setInsertPolicy(QComboBox::NoInsert);
  CbLimit->setCompleter(nullptr); // a typed "10" stays 10, not the list's 100
  CbLimit->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100")});
  CbLimit->setFixedWidth(70);
  h->addWidget(CbLimit);
  // The first item added is the current one, so the paging starts with 25, the size the bar shows.
  p_.SetItensPorPaginaTexto(CbLimit->currentText());

  // A page size chosen or typed (Enter): back to page 1.
  auto limite = [this] {
    guarda_(QStringLiteral("CbLimit"), [this] {
      p_.SetItensPorPaginaTexto(CbLimit->currentText());
      p_.AbrirLista();
    });
  };
  connect(CbLimit, &QComboBox::activated, this, limite);
  // A typed size that is none of the list's: the combo itself does not answer its Enter.
  connect(CbLimit->lineEdit(), &QLineEdit::returnPressed, this, [this, limite] {
    // For a size in the list the combo emits activated on Enter, and calling limite here too would
    // open the list twice: a typed 50 goes that way, a typed 30 comes through here.
    if (CbLimit->findText(CbLimit->currentText()) < 0) limite();
  });
  connect(CbCampoPesquisa, &QComboBox::activated, this, [this] { CampoMudou(); });
  connect(CbOperadorPesquisa, &QComboBox::activated, this, [this] { OperadorMudou(); });
  connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] {
    guarda_(QStringLiteral("AdicionaPesquisa"), [this] { p_.AdicionaPesquisa(EdtPesquisa->text()); });
  });
  Atualiza();
  MostraFundo();
}

void TBarraPaginacao::CampoMudou()
{
  // Another field: its operators, the text emptied, the hint of the first operator.
  p_.SetCampoPesquisar(CbCampoPesquisa->currentText());
  // Asked only after p_ has the new field, since the operators offered are those of that field.
  MostraOperadores();
  EdtPesquisa->clear();
  MostraFundo();
}

void TBarraPaginacao::MostraOperadores()
{
  const QStringList ops = p_.OperadoresPesquisa();
  const QSignalBlocker b(CbOperadorPesquisa);
  CbOperadorPesquisa->clear();
  CbOperadorPesquisa->addItems(ops);
  CbOperadorPesquisa->setEnabled(!ops.isEmpty());
  // An operator missing from the new list gives -1, which max turns into 0, the first one.
  if (!ops.isEmpty()) CbOperadorPesquisa->setCurrentIndex(std::max(0, int(ops.indexOf(p_.OperadorPesquisa()))));
}

void TBarraPaginacao::OperadorMudou()
{
  p_.SetOperadorPesquisa(CbOperadorPesquisa->currentText());
  EdtPesquisa->clear();
  MostraFundo();
}

void TBarraPaginacao::MostraFundo()
{
  EdtPesquisa->setPlaceholderText(p_.FundoEdtPesquisa());
}

void TBarraPaginacao::Atualiza(bool comTotal)
{
  const bool total = p_.PaginaAtual > 0 && (comTotal || p_.TotalConhecido());
  if (total) {
    LbRegistros->setText(p_.TextoTotalRegistros());
    LbPagina->setText(p_.TextoTotalPagina());
  } else if (p_.PaginaAtual > 0) {
    // Only an open list whose total is not known clears the texts; with no page open they stay as
    // they were.
    LbRegistros->clear();
    LbPagina->clear();
  }
  const auto botoes = total ? p_.BotoesPagina() : std::array<bv::retaguarda::TBotaoPagina, 5>{};
  for (size_t i = 0; i < botoes.size(); ++i) {
    QPushButton* b = BtnPg[i];
    const bv::retaguarda::TBotaoPagina& k = botoes[i];
    // Written for the click handler, which reads the page from here and not from the button's
    // text.
    b->setProperty("pagina", k.Numero);
    b->setText(k.Habilitado ? QString::number(k.Numero) : QString());
    b->setEnabled(k.Habilitado);
    QFont f = b->font();
    f.setBold(k.Negrito);
    b->setFont(f);
  }
  // The fields of the list, the one it searches chosen: the operator's, or a default the opening applied
  // (then its operators, the text emptied, as a field chosen by hand).
  const QString campo = bv::retaguarda::TituloSemSeta(p_.CampoPesquisar());
  const bool outro = campo != CbCampoPesquisa->currentText() || p_.OperadorPesquisa() != CbOperadorPesquisa->currentText();
  const QStringList campos = p_.CamposPesquisa();
  {
    const QSignalBlocker b(CbCampoPesquisa);
    CbCampoPesquisa->clear();
    CbCampoPesquisa->addItems(campos);
    CbCampoPesquisa->setCurrentIndex(std::max(0, int(campos.indexOf(campo))));
  }
  // With the same field and operator the typed text stays, so turning a page does not wipe the
  // search.
  if (!outro) return;
  MostraOperadores();
  EdtPesquisa->clear();
  MostraFundo();
}
