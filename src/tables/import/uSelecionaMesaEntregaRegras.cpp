/*
 * Holds the list of the selection screen and turns its rows into sales. AbreLista resolves the
 * filters through Periodo, fills one of the two vectors, empties the other and records in Tipo
 * which one counts; the current row, payments, search, sorting and import all depend on Tipo and
 * Atual. PodeAbrirLista has to be switched on before anything is read. Both imports pass the
 * shared guards first; ImportaTodas also reads the list again at its end, so the rows shown match
 * the database.
 */
#include "tables/import/uSelecionaMesaEntregaRegras.h"

#include "entities/sale/Controller.Venda.h"
#include "frame/bvGuarda.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/DateTime.h"
#include "tables/import/Controller.EntregaVenda.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "tables/import/uGerarVendaMesa.h"
#include "tables/import/uImportaPedidoRegras.h"
#include "till/bvEstacao.h"
#include "till/uPDVInterno.h"

#include <algorithm>

using bv::pdv::Configuracao;
using R = TSelecionaMesaEntregaRegras;

namespace {

// Gives an invalid date for an empty text or an impossible day such as "31/02/2024"; the caller
// tests isValid.
QDate Data(const QString& texto)
{
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

TDateTime Instante(const QDate& d)
{
  return TDateTime(bv::FromQDate(d));
}

} // namespace

R::TPeriodo R::Periodo(const TFiltros& f, const QDate& hoje)
{
  TPeriodo p{QString(), hoje, hoje, QString()};
  switch (f.Exibicao) {
  case eDiaAtual: p.Exibicao = QStringLiteral("Dia Atual"); break;
  case eMesAtual:
    p.Exibicao = QStringLiteral("Mês Atual");
    p.Inicio = QDate(hoje.year(), hoje.month(), 1);
    // One month on and one day back finds the last day whatever the month's length: 01/02/2024
    // goes to 01/03/2024 and back to 29/02/2024.
    p.Fim = p.Inicio.addMonths(1).addDays(-1);
    break;
  case eAnoAtual:
    p.Exibicao = QStringLiteral("Ano Atual");
    p.Inicio = QDate(hoje.year(), 1, 1);
    p.Fim = QDate(hoje.year(), 12, 31);
    break;
  case eTodos: p.Exibicao = QStringLiteral("Todos"); break;
  case eNenhum:
    p.Exibicao = QStringLiteral("Periodo");
    p.Inicio = Data(f.DataInicial);
    p.Fim = Data(f.DataFinal);
    // Only the first problem is reported: with both dates invalid the operator is asked for the
    // initial one.
    if (!p.Inicio.isValid())
      p.Erro = QStringLiteral("Informe a Data Inicial");
    else if (!p.Fim.isValid())
      p.Erro = QStringLiteral("Informe a Data Final");
    break;
  }
  return p;
}

bool R::AbreLista(const TFiltros& f)
{
  if (!PodeAbrirLista) return false;
  const TPeriodo p = Periodo(f, QDate::currentDate());
  if (!p.Erro.isEmpty()) {
    TFuncoesUteis::ExibeMensagem(p.Erro, TAPressioneESC);
    return false;
  }
  if (f.Tipo == tMesa) {
    // The rows are read into a local first, so if the query throws, the old list, Tipo and Atual
    // stay as they were.
    auto linhas = TDMPedido::QListaMesaComanda(p.Exibicao, TDate(bv::FromQDate(p.Inicio)),
                                           TDate(bv::FromQDate(p.Fim)), f.FormaPagamento);
    Mesas = std::move(linhas);
    Entregas.clear();
  } else {
    // The whole first day, up to the first instant after the last one.
    auto linhas = TDMPedido::QListaEntregaBalcao(p.Exibicao, Instante(p.Inicio), Instante(p.Fim.addDays(1)),
                                              f.FormaPagamento);
    Entregas = std::move(linhas);
    Mesas.clear();
  }
  // Tipo must be set before Linhas() is called, since that counts the vector Tipo names. Three
  // rows put Atual on 2; an empty list gives -1.
  Tipo = f.Tipo;
  Atual = Linhas() - 1;
  return true;
}

// For a table the code is that of the order, not of the table. Atual is a public field, so both
// ends are checked before it is used as an index.
int R::CodigoAtual() const
{
  if (Atual < 0 || Atual >= Linhas()) return 0;
  return Tipo == tMesa ? Mesas[size_t(Atual)].Codpedido : Entregas[size_t(Atual)].Codentrega;
}

std::vector<TLinhaPagamentoPedido> R::PagamentosAtual() const
{
  const int cod = CodigoAtual();
  return Tipo == tMesa ? TDMPedido::DSListaMesaComandaDataChange(cod)
                       : TDMPedido::DSListaEntregaBalcaoDataChange(cod);
}

// The first match wins, and Atual stays put when there is none. Deliveries are matched by
// Codentrega, which can differ from the Sequencia that the default column sorts by.
bool R::Localiza(const QString& texto)
{
  const QString t = texto.trimmed();
  for (int i = 0; i < Linhas(); ++i) {
    const QString valor =
        Tipo == tMesa ? Mesas[size_t(i)].Mesa : QString::number(Entregas[size_t(i)].Codentrega);
    if (valor.compare(t, Qt::CaseInsensitive) == 0) {
      Atual = i;
      return true;
    }
  }
  return false;
}

// The sort is stable: rows equal in the new column keep their previous order, so sorting by value
// and then by customer leaves each customer's rows in value order.
void R::OrdenaPorColuna(int Coluna)
{
  const auto texto = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  if (Tipo == tMesa) {
    const auto nome = [&texto](const QString& a, const QString& b) {
      bool na = false, nb = false;
      const qlonglong va = a.trimmed().toLongLong(&na), vb = b.trimmed().toLongLong(&nb);
      if (na && nb) return va < vb;
      // Keeping numbers and names in separate groups also keeps the order consistent, which the
      // sort requires. With text comparison for mixed pairs, "2" < "10" by value, "10" < "1a" and
      // "1a" < "2" as text would form a circle.
      if (na != nb) return na; // numbers before other names, as the list reads them
      return texto(a, b);
    };
    const auto menor = [&](const TLinhaMesaComanda& a, const TLinhaMesaComanda& b) {
      switch (Coluna) {
      case 1: return texto(a.Razaosocialnome, b.Razaosocialnome);
      case 2: return a.Dataemisao.Val < b.Dataemisao.Val;
      case 3: return a.Horasaida < b.Horasaida;
      case 4: return a.Valortotalproduto < b.Valortotalproduto;
      case 5: return a.Totaldescacresc < b.Totaldescacresc;
      case 6: return a.Acrescimo < b.Acrescimo;
      case 7: return a.Valortotalnf < b.Valortotalnf;
      default: return nome(a.Mesa, b.Mesa);
      }
    };
    std::stable_sort(Mesas.begin(), Mesas.end(), menor);
  } else {
    const auto menor = [&](const TLinhaEntregaBalcao& a, const TLinhaEntregaBalcao& b) {
      switch (Coluna) {
      case 1: return a.Datahorasolicitacao.Val < b.Datahorasolicitacao.Val;
      case 2: return texto(a.Razaosocialnome, b.Razaosocialnome);
      case 3: return texto(a.Tipo, b.Tipo);
      case 4: return texto(a.Status, b.Status);
      case 5: return a.Totalprodutos < b.Totalprodutos;
      case 6: return a.Taxaentrega < b.Taxaentrega;
      case 7: return a.Descontoacrescimo < b.Descontoacrescimo;
      case 8: return a.Taxatotalgeral < b.Taxatotalgeral;
      default: return a.Sequencia < b.Sequencia;
      }
    };
    std::stable_sort(Entregas.begin(), Entregas.end(), menor);
  }
  Atual = Linhas() - 1;
}

bool R::ImportaSelecionada()
{
  // True means only that the guards let the import start. The list is not read again here, so the
  // row stays in it until AbreLista runs.
  if (!TImportaPedidoRegras::Guardas()) return false;
  if (Tipo == tMesa)
    TFuncoesImportaPedido::ImportaMesa(CodigoAtual(), true);
  else
    TFuncoesImportaPedido::ImportaEntrega(CodigoAtual(), true);
  return true;
}

// Imports the rows already held; the filters serve only to read the list again afterwards. A row
// refused by the product check, or whose GerarVenda returns false, is noted and the next one
// follows, whereas an exception ends the run.
void R::ImportaTodas(const TFiltros& f)
{
  if (!TImportaPedidoRegras::Guardas()) return;
  if (!Configuracao("pdvexibirsomentemesasfechadas")) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Só é Possível Importar Mesas Fechadas!"), TAPressioneESC);
    return;
  }
  if (!Configuracao("contingenciaforcada")) {
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Só é Possível Utilizar essa opção quando o PDV está em CONTINGÊNCIA FORÇADA"),
        TAPressioneESC);
    return;
  }
  // Asked once before the loops, so one answer holds for every sale of the run.
  const bool usarData = TFuncoesUteis::ExibeMensagem(
      QStringLiteral("Deseja Utilizar a Data Pedido Para a Data da Venda?"), TASimNao);
  QStringList texto;
  const int codcaixa = bv::pdv::Estacao().Caixa().Codcaixa;
  // The loops walk copies, so replacing Mesas or Entregas during the run would not invalidate
  // their iterators. Tipo leaves one of the two loops without rows.
  const std::vector<TLinhaEntregaBalcao> lista = Entregas;
  const std::vector<TLinhaMesaComanda> mesas = Tipo == tMesa ? Mesas : std::vector<TLinhaMesaComanda>{};
  // A failed import is logged with its cause; the report names it with the operator's text.
  const auto falha = [&texto](const QString& linha, const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TSelecionaMesaEntregaRegras.ImportaTodas"),
                                       bv::TGuarda::Causa(e, linha));
    texto << linha << TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro no banco de dados"));
  };
  TFuncoesUteis::Carregando(TCInicio);
  try {
    for (const auto& m : mesas) {
      try {
        QString relatorio;
        if (!TController_Venda::ValidaProdutosFiscais(1, codcaixa, m.Codpedido, true, relatorio)) {
          texto << QStringLiteral("Mesa Não Importada: ") + m.Mesa << relatorio.trimmed();
          continue;
        }
        // Checked just above: the sale is built without checking again.
        if (!TController_MesaVenda::GerarVenda(codcaixa, m.Codpedido, usarData, true, false, false, QString(),
                                               QString()))
          texto << QStringLiteral("Mesa Não Transmitida: ") + m.Mesa;
      } catch (const std::exception& e) {
        // The cause is logged and noted here because the outer handler catches anything and has no
        // exception object to describe. Rethrowing stops the run: if the third of five tables
        // throws, the first two keep their results and the last two are not tried.
        falha(QStringLiteral("Mesa Não Importada: ") + m.Mesa, e);
        throw;
      }
    }
    for (const auto& l : Tipo == tMesa ? std::vector<TLinhaEntregaBalcao>{} : lista) {
      // Reads like "7 (ENTREGA)". Daily numbers are counted per kind, so the same number can occur
      // in both and the kind tells them apart.
      const QString id = QString::number(l.Sequencia) + QStringLiteral(" (") + l.Tipo + QLatin1Char(')');
      try {
        QString relatorio;
        if (!TController_Venda::ValidaProdutosFiscais(2, codcaixa, l.Codentrega, true, relatorio)) {
          texto << QStringLiteral("Entrega Não Importada: ") + id << relatorio.trimmed();
          continue;
        }
        // A sale whose NFC-e was not issued is told too: it stays linked and leaves the list.
        if (!TController_EntregaVenda::GerarVenda(codcaixa, l.Codentrega, usarData, true, false, true,
                                                  QString(), QString()))
          texto << QStringLiteral("Entrega Não Transmitida: ") + id;
      } catch (const std::exception& e) {
        falha(QStringLiteral("Entrega Não Importada: ") + id, e);
        throw;
      }
    }
  } catch (...) {
    // The loading notice is closed on this path too, before the message, and the list is read
    // again because rows handled before the failure may already have become sales.
    TFuncoesUteis::Carregando(TCFim);
    AbreLista(f);
    TFuncoesUteis::ExibeMensagem(texto.join(QLatin1Char('\n')), TAPressioneESC);
    return;
  }
  TFuncoesUteis::Carregando(TCFim);
  AbreLista(f);
  // A run without notes ends silently.
  if (!texto.isEmpty()) TFuncoesUteis::ExibeMensagem(texto.join(QLatin1Char('\n')), TAPressioneESC);
}
