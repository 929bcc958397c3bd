#include "tables/import/uImportaPedidoRegras.h"

#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "tables/import/uDMPedido.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

#include <QDate>

#include <algorithm>

using bv::pdv::Configuracao;

namespace {

bool Vazia(const QString& data)
{
  QString s = data;
  s.remove(QLatin1Char('/'));
  return s.trimmed().isEmpty();
}

bool DataValida(const QString& texto, QDate& d)
{
  d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid();
}

void MostraSeHouver(const QString& texto)
{
  if (!texto.trimmed().isEmpty()) TFuncoesUteis::ExibeMensagem(texto.trimmed(), TAPressioneESC);
}

} // namespace

bool TImportaPedidoRegras::Guardas()
{
  return TFuncoesImportaPedido::VerificaAntesDeImportar();
}

bool TImportaPedidoRegras::PeriodoValido(const TFiltros& f)
{
  QDate a, b;
  return DataValida(f.DataInicial, a) && DataValida(f.DataFinal, b);
}

bool TImportaPedidoRegras::FormataLista(TFiltros& f)
{
  if (TDMPedido::Criando) return false;
  QDate inicio, fim;
  if (!Vazia(f.DataInicial) && !Vazia(f.DataFinal)) {
    if (!DataValida(f.DataInicial, inicio) || !DataValida(f.DataFinal, fim)) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Data Inválida!"), TAPressioneESC);
      return false;
    }
    f.Exibicao = eNenhum;
  }
  const QString status = f.Status == sAberto ? QStringLiteral("A") : f.Status == sFechado ? QStringLiteral("F")
                                                                                          : QStringLiteral("T");
  QString exibicao;
  TDateTime datainicial, datafinal;
  const QDate hoje = QDate::currentDate();
  switch (f.Exibicao) {
  case eNenhum:
    exibicao = QStringLiteral("Periodo");
    datainicial = TDateTime(bv::FromQDateTime(inicio.startOfDay()));
    datafinal = TDateTime(bv::FromQDateTime(fim.startOfDay()));
    break;
  case eTodos: exibicao = QStringLiteral("Todos"); break;
  case eMesAtual:
    exibicao = QStringLiteral("Mês Atual");
    datainicial = TDateTime(bv::FromQDateTime(QDate(hoje.year(), hoje.month(), 1).startOfDay()));
    datafinal = TDateTime(bv::FromQDateTime(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).endOfDay()));
    break;
  case eDiaAtual:
    exibicao = QStringLiteral("Dia Atual");
    // Orders hold dates: the day counts from its start.
    datainicial = TDateTime(bv::FromQDateTime(hoje.startOfDay()));
    break;
  }
  const int forma = Configuracao("pdvfiltroformapagamentopedido") && f.FormaPagamento > 0 ? f.FormaPagamento : 0;
  Linhas = TDMPedido::QListaDavRetaguarda(status, exibicao, datainicial, datafinal, forma);
  const auto chave = [&](const TLinhaDavRetaguarda& a, const TLinhaDavRetaguarda& b) {
    switch (f.Ordenacao) {
    case oData: return a.Datapedido.Val < b.Datapedido.Val;
    case oValorTotal: return a.Valortotalpedido < b.Valortotalpedido;
    case oRazaoSocial: return a.Razaosocialnome.compare(b.Razaosocialnome, Qt::CaseInsensitive) < 0;
    case oVendedor: return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
    case oCodigo: break;
    }
    return a.Codpedidovenda < b.Codpedidovenda;
  };
  std::stable_sort(Linhas.begin(), Linhas.end(), chave);
  Atual = int(Linhas.size()) - 1;
  return true;
}

void TImportaPedidoRegras::OrdenaPorColuna(int Coluna)
{
  const auto menor = [Coluna](const TLinhaDavRetaguarda& a, const TLinhaDavRetaguarda& b) {
    switch (Coluna) {
    case 1: return a.Razaosocialnome.compare(b.Razaosocialnome, Qt::CaseInsensitive) < 0;
    case 2: return a.Cnpjcpf < b.Cnpjcpf;
    case 3: return a.Valortotalprodutos < b.Valortotalprodutos;
    case 4: return a.Descontoacrescimo < b.Descontoacrescimo;
    case 5: return a.Valortotalpedido < b.Valortotalpedido;
    case 6: return a.Datapedido.Val < b.Datapedido.Val;
    case 7: return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
    default: return a.Codpedidovenda < b.Codpedidovenda;
    }
  };
  std::stable_sort(Linhas.begin(), Linhas.end(), menor);
  Atual = int(Linhas.size()) - 1;
}

bool TImportaPedidoRegras::LocalizaCodigo(const QString& Texto)
{
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (QString::number(Linhas[i].Codpedidovenda).compare(Texto.trimmed(), Qt::CaseInsensitive) == 0) {
      Atual = int(i);
      return true;
    }
  return false;
}

bool TImportaPedidoRegras::LocalizaNome(const QString& Texto)
{
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].Razaosocialnome.startsWith(Texto, Qt::CaseInsensitive)) {
      Atual = int(i);
      return true;
    }
  return false;
}

bool TImportaPedidoRegras::SaiCodigo(const QString& Texto)
{
  if (Texto.isEmpty() || QString::number(CodigoAtual()) == Texto.trimmed()) return true;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Código Não Localizado!"), TAPressioneESC);
  Atual = int(Linhas.size()) - 1;
  return false;
}

bool TImportaPedidoRegras::ImportaSelecionada()
{
  if (!Guardas()) return false;
  QString mensagens;
  const bool importou = TFuncoesImportaPedido::ImportaPedidoVenda(CodigoAtual(), false, mensagens);
  MostraSeHouver(mensagens);
  return importou;
}

bool TImportaPedidoRegras::ImportaTodas(TFiltros& Filtros)
{
  if (!Guardas()) return false;
  if (Linhas.empty()) return false;
  bool comoNFCe = false;
  if (Configuracao("conferenciapdv"))
    comoNFCe = TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Importar como NFC-e ou Decidir a Cada Importação?"),
                                            bv::TAPersonalizado, QStringLiteral("NFC-e"), QStringLiteral("Decidir a Cada"));
  // The order route reads the batch's choice while the batch runs, also when it ends by an exception.
  struct Lote {
    explicit Lote(bool nfce) { TFuncoesImportaPedido::ImportarTodasComoNFCe = nfce; }
    ~Lote() { TFuncoesImportaPedido::ImportarTodasComoNFCe = false; }
  } lote(comoNFCe);
  QString mensagens;
  bool fechar = false;
  const std::vector<TLinhaDavRetaguarda> lista = Linhas;
  for (const auto& l : lista) {
    if (!TFuncoesImportaPedido::ImportaPedidoVenda(l.Codpedidovenda, true, mensagens)) continue;
    if (!PDV::FechaVenda(bv::pdv::CodVendaAberta(), true)) {
      fechar = true;
      break;
    }
  }
  FormataLista(Filtros);
  MostraSeHouver(mensagens);
  return fechar;
}
