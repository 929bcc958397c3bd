#include "backoffice/reports/ui/uSelecionaOrientacao.h"

#include "backoffice/bvLayoutLista.h"
#include "backoffice/bvModeloTabela.h"
#include "backoffice/reports/uImprimeRelatorio.h"
#include "backoffice/ui/DBGridC.h"
#include "platform/db/Query.h"
#include "platform/report/bvImpressao.h"
#include "platform/report/ui/bvVisualizador.h"
#include "platform/ui/bvComponentes.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QScreen>
#include <QScopeGuard>

using namespace bv::retaguarda::relatorio;

TFSelecionaOrientacao::TFSelecionaOrientacao(QWidget* parent) : QDialog(parent, Qt::Tool)
{
  setObjectName(QStringLiteral("FSelecionaOrientacao"));
  setWindowTitle(QStringLiteral("Orientação de Impressão"));
  // The two choices fill the window, one row side by side.
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  BtnRetrato = bv::ui::BotaoComFigura(QStringLiteral("Retrato"), QStyle::SP_FileIcon, "BtnRetrato", this);
  BtnRetrato->setToolTip(QStringLiteral("F9"));
  BtnPaisagem =
      bv::ui::BotaoComFigura(QStringLiteral("Paisagem"), QStyle::SP_FileDialogDetailedView, "BtnPaisagem", this);
  BtnPaisagem->setToolTip(QStringLiteral("F10"));
  for (QToolButton* b : {BtnRetrato, BtnPaisagem}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFixedHeight(70);
    h->addWidget(b);
  }
  // A fixed client area of 163 x 69: the buttons' row, 70 high, is cut at its foot.
  h->setSizeConstraint(QLayout::SetNoConstraint);
  setFixedSize(163, 69);
  connect(BtnRetrato, &QToolButton::clicked, this, [this] {
    orientacao = 0;
    accept();
  });
  connect(BtnPaisagem, &QToolButton::clicked, this, [this] {
    orientacao = 1;
    accept();
  });
}

void TFSelecionaOrientacao::showEvent(QShowEvent* e)
{
  orientacao = 0;
  // At the centre of the desktop, wherever the window that prints stands.
  layout()->activate(); // at its final size before it is placed
  if (const QScreen* s = screen()) {
    QRect janela = frameGeometry();
    janela.moveCenter(s->availableGeometry().center());
    move(janela.topLeft());
  }
  QDialog::showEvent(e);
}

void TFSelecionaOrientacao::keyPressEvent(QKeyEvent* e)
{
  // Enter on the focused choice takes it, as Space does.
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  QDialog::keyPressEvent(e);
}

void MostraPrevia(bv::db::Query& Linhas, const std::function<bv::report::Relatorio()>& Monta, QWidget* parent)
{
  // The layout walks the rows: the grid over them sees nothing of it and stands where it stood.
  const int atual = Linhas.Active() ? Linhas.RecNo() : 0;
  Linhas.DisableControls();
  const auto volta = qScopeGuard([&] {
    if (Linhas.Active() && atual > 0 && atual <= Linhas.RecordCount()) Linhas.SetRecNo(atual);
    Linhas.EnableControls();
  });
  bv::report::Relatorio r = Monta();
  const bv::report::RelatorioPreparado p = bv::report::Prepara(r);
  bv::report::VisualizaRelatorio(
      p, [&p] { bv::report::Imprime(p, bv::report::ImpressoraPadrao()); }, parent);
}

void ImprimeLista(TDBGridC& Grade, const QString& Modulo, const QString& Pesquisa, const QString& Filtro)
{
  QWidget* janela = Grade.window();
  bool paisagem = false;
  {
    TFSelecionaOrientacao o(janela);
    o.exec();
    paisagem = o.orientacao == 1;
  }
  bv::db::Query& linhas = Grade.Modelo()->Query();
  // Every column is drawn in the grid's font.
  const QFont& f = Grade.font();
  const TFonteImpressa fonte{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 10.0, f.bold()};
  std::vector<TColunaImpressa> colunas;
  const bv::retaguarda::TColunasLista& daLista = Grade.Modelo()->Colunas();
  for (const bv::retaguarda::TColunaLayout& c : Grade.Layout().Colunas) {
    if (!c.Visivel) continue;
    TColunaImpressa p;
    p.Campo = c.Campo;
    p.Titulo = c.Titulo;
    p.Largura = c.Largura > 0 ? c.Largura : 65;
    if (const bv::retaguarda::TColunaLista* l = daLista.PorCampo(c.Campo)) {
      p.Tipo = l->Tipo;
      p.Moeda = l->Moeda && l->Tipo == bv::retaguarda::TTipoColuna::Decimal;
    }
    p.Fonte = fonte;
    colunas.push_back(p);
  }
  MostraPrevia(
      linhas,
      [&] {
        return MontaLista(Modulo, colunas, linhas, fonte, paisagem, Pesquisa, Filtro, CabecalhoImpressao());
      },
      janela);
}
