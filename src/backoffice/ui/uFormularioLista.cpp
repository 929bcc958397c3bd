/*
 * Gives the back-office windows their panel buttons, a common report for failed routines, the
 * filling of list parameters, and the link between saved orderings, a lookup and a grid.
 * TOrdenacoesSalvas works on references to the window's grid, lookup and last-ordering code, so
 * these must outlive it. CarregaOrdenacao has to run before AplicaOrdenacao, which looks the
 * chosen code up in the entries loaded there. The two configuration functions catch standard
 * exceptions themselves, so a window still opens or closes when its layout cannot be read or
 * stored.
 */
#include "backoffice/ui/uFormularioLista.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/ui/bvComponentes.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

using namespace bv::retaguarda;

namespace {

// Enter on a panel's focused button presses it, as Space does; the buttons are no default buttons, so that
// Enter in a list or a field presses none.
class TEnterNoBotao final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override
  {
    auto* b = qobject_cast<QPushButton*>(o);
    // The event type is tested before the cast, because only a key event may be read as a
    // QKeyEvent. Returning true keeps the key from the button's own handling.
    return e->type() == QEvent::KeyPress && b && bv::ui::PressionaBotaoFocado(b->window(), static_cast<QKeyEvent*>(e));
  }
};

} // namespace

QPushButton* BotaoPainel(QWidget* painel, QBoxLayout* h, const char* nome, const QString& texto,
                         const QString& dica)
{
  auto* b = bv::ui::Nomeado(new QPushButton(texto, painel), nome);
  b->setToolTip(dica);
  b->setAutoDefault(false);
  // The filter is a child of the button it watches, so Qt deletes both together.
  b->installEventFilter(new TEnterNoBotao(b));
  h->addWidget(b);
  return b;
}

void FalhaRotina(const QString& Modulo, const QString& Tabela, const QString& Funcao, const std::exception& E,
                 const QString& TextoBanco)
{
  TFuncoesUteis::RegistraLog(Modulo, Tabela, Funcao, QString::fromUtf8(E.what()));
  TFuncoesUteis::ExibeMensagem(TFuncoesUteis::MensagemOperador(E, TextoBanco), TAPressioneESC);
}

void AplicaParametros(bv::db::Query& q, const TParametros& p)
{
  // An entry with an empty value is skipped too, so that parameter keeps whatever it held before.
  for (const TParametroC& x : p)
    if (!x.Campo.isEmpty() && !x.valor.isEmpty())
      if (bv::db::Param* d = q.FindParam(x.Campo)) d->SetAsString(x.valor);
}

TOrdenacoesSalvas::TOrdenacoesSalvas(bv::db::Connection* conn, QString modulo, TDBGridC& grade,
                                     TDBLookupComboBoxC& lookup, int32_t& Codigo)
    : conn_(conn), modulo_(std::move(modulo)), grade_(grade), lookup_(lookup), codigo_(Codigo)
{
}

void TOrdenacoesSalvas::CarregaOrdenacao()
{
  // itens_ is rebuilt along with the lookup's list, so each offered code has its first-row flag.
  itens_.clear();
  std::vector<std::pair<QVariant, QString>> lista;
  for (const TOrdenacaoSalva& o : ListaOrdenacoes(conn_, modulo_)) {
    lista.emplace_back(o.Codigo, o.Nome);
    itens_.emplace_back(o.Codigo, o.PosicionaInicioLista);
  }
  lookup_.SetLista(std::move(lista));
  if (codigo_ <= 0) {
    lookup_.SetKeyValue(0);
    return;
  }
  // Choosing the key runs the lookup's change event, which applies it; applied here too for a lookup
  // whose key was already that one.
  lookup_.SetKeyValue(codigo_);
  AplicaOrdenacao();
}

void TOrdenacoesSalvas::AplicaOrdenacao()
{
  const int32_t cod = lookup_.KeyValue().toInt();
  if (cod <= 0 || !grade_.Modelo()) return;
  bool primeiro = false, achou = false;
  for (const auto& [c, p] : itens_)
    if (c == cod) {
      primeiro = p;
      achou = true;
    }
  // A code that is no longer among the loaded orderings leaves the grid's sort and codigo_
  // unchanged.
  if (!achou) return;
  const QString texto = TextoOrdenacao(conn_, cod, grade_.Modelo()->Colunas());
  if (texto.isEmpty()) return;
  // Titles and codigo_ change only after the checks above, so an ordering without sort text leaves
  // both as they were. codigo_ refers to the window's own variable, which therefore follows the
  // choice.
  grade_.LimparTitulos();
  codigo_ = cod;
  bv::db::Query& q = grade_.Modelo()->Query();
  q.SetIndexFieldNames(texto);
  if (primeiro)
    q.First();
  else
    q.Last();
}

TConfiguracaoJanela LeConfiguracaoJanela(const TContextoRetaguarda& ctx, const QString& formulario,
                                         const TDBGridC& grade)
{
  try {
    return CarregaConfiguracaoFormulario(ctx, formulario, {grade.objectName()});
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("UFuncoesFormularioPadrao"), {},
                               QStringLiteral("CarregaConfiguracaoFormulario"), QString::fromUtf8(E.what()),
                               true);
    return {};
  }
}

void GravaConfiguracaoJanela(const TContextoRetaguarda& ctx, const QString& formulario, const TDBGridC& grade,
                             int32_t CodigoUltimaOrdenacao)
{
  try {
    TConfiguracaoJanela cfg;
    cfg.CodigoUltimaOrdenacao = CodigoUltimaOrdenacao;
    cfg.Grades.push_back(grade.Layout());
    SalvaConfiguracaoFormulario(ctx, formulario, cfg);
  } catch (const std::exception& E) {
    TFuncoesUteis::RegistraLog(QStringLiteral("funcoes"), {}, QStringLiteral("SalvaConfiguracaoFormulario"),
                               QString::fromUtf8(E.what()), true);
  }
}
