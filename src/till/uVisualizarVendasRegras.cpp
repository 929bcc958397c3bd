#include "till/uVisualizarVendasRegras.h"

#include "entities/company/Controller.ModeloSerie.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uNFCe.h"
#include "till/uPDVJanelas.h"
#include "till/uPDVInterno.h"

#include <QDate>

#include <algorithm>

namespace {

bool EmContingencia()
{
  DM1->QCaixa.Refresh();
  return bv::pdv::Caixa("emcontigencia").AsBoolean();
}

void Mensagem(const QString& texto)
{
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
}

} // namespace

QStringList TVisualizarVendasRegras::OpcoesStatus()
{
  return {QStringLiteral("Todos"),        QStringLiteral("Transmitidas"), QStringLiteral("Canceladas"),
          QStringLiteral("Inutilizadas"), QStringLiteral("Contingência"), QStringLiteral("Não Transmitidas")};
}

bool TVisualizarVendasRegras::TipoVisivel()
{
  return bv::pdv::Configuracao("conferenciapdv");
}

void TVisualizarVendasRegras::Mostrado()
{
  if (!DM1->QCaixa.Active()) DM1->QCaixa.Open();
  CodCaixa = bv::pdv::Caixa("codcaixa").AsInteger();
  AbreListaVendas();
}

void TVisualizarVendasRegras::AbreListaVendas()
{
  const QDate hoje = QDate::currentDate();
  QDate d1 = hoje, d2 = hoje;
  if (Exibicao == TExibicao::MesAtual) {
    d1 = QDate(hoje.year(), hoje.month(), 1);
    d2 = d1.addMonths(1).addDays(-1);
  } else if (Exibicao == TExibicao::AnoAtual) {
    d1 = QDate(hoje.year(), 1, 1);
    d2 = QDate(hoje.year(), 12, 31);
  }
  TDate i = bv::EncodeDate(d1.year(), d1.month(), d1.day());
  TDate f = bv::EncodeDate(d2.year(), d2.month(), d2.day());
  if (DataInicial && DataFinal) {
    i = *DataInicial;
    f = *DataFinal;
  }
  int modeloserie = 0;
  if (Pedido) {
    modeloserie = TController_ModeloSerie::GetCodModelo0(&DM1->ZConnection1);
  } else {
    bv::db::Query q(&DM1->ZConnection1);
    q.SetSQL(QStringLiteral("select codmodeloserie from caixa where codcaixa = :codcaixa"));
    q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(CodCaixa);
    q.Open();
    if (!q.IsEmpty()) modeloserie = q.Fields(0).AsInteger();
  }
  bv::db::Query& q = DM1->QListaVendas;
  q.Close();
  q.ParamByName(QStringLiteral("codmodeloserie")).SetAsInteger(modeloserie);
  q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(CodCaixa);
  q.ParamByName(QStringLiteral("d1")).SetAsDateTime(TDateTime(double(i)));
  q.ParamByName(QStringLiteral("d2")).SetAsDateTime(TDateTime(double(f)));
  q.Open();
  FTodas.clear();
  for (q.First(); !q.Eof(); q.Next()) {
    TLinhaVendaLista l;
    auto c = [&](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    l.Codvenda = c("codvenda").AsInteger();
    l.Codcaixa = c("codcaixa").AsInteger();
    l.Numeronf = c("numeronf").AsInteger();
    l.Numerocaixa = c("numerocaixa").AsString();
    l.Descontoacrescimo = c("descontoacrescimoproduto").AsFloat();
    l.Valortotalnf = c("valortotalnf").AsFloat();
    l.Cliente = c("cliente").AsString();
    l.Dataemisao = c("dataemisao").AsDateTime();
    l.Horasaida = c("horasaida").AsString();
    l.StatusNulo = c("status").IsNull();
    l.Status = c("status").AsString();
    l.Xmotivo = c("xmotivo").AsString();
    l.Codvendasubistituta = c("codvendasubistituta").AsInteger();
    FTodas.push_back(l);
  }
  std::stable_sort(FTodas.begin(), FTodas.end(), [this](const TLinhaVendaLista& a, const TLinhaVendaLista& b) {
    switch (Ordem) {
    case TOrdem::Cliente: return a.Cliente < b.Cliente;
    case TOrdem::DataEmissao:
      return double(a.Dataemisao) != double(b.Dataemisao) ? double(a.Dataemisao) < double(b.Dataemisao)
                                                          : a.Horasaida < b.Horasaida;
    default: return a.Numeronf < b.Numeronf;
    }
  });
  static QString filtro; // the list outlives the window: no choice keeps the filter it had
  if (!FiltroStatus.isEmpty()) filtro = FiltroStatus == u"Todos" ? QString() : FiltroStatus;
  Linhas.clear();
  for (const auto& l : FTodas) {
    const bool fica = filtro.isEmpty() || (filtro == u"Transmitidas" && l.Status == u"Transmitida") ||
                      (filtro == u"Canceladas" && l.Status == u"Cancelada") ||
                      (filtro == u"Inutilizadas" && l.Status == u"Inutilizada") ||
                      (filtro == u"Contingência" && l.Status == u"Contingência") ||
                      (filtro == u"Não Transmitidas" && l.StatusNulo);
    if (fica) Linhas.push_back(l);
  }
}

int TVisualizarVendasRegras::AtualizaLista(int codvenda)
{
  AbreListaVendas();
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (Linhas[i].Codvenda == codvenda) return int(i);
  return int(Linhas.size()) - 1;
}

int TVisualizarVendasRegras::Pesquisa(const QString& numero) const
{
  if (numero.trimmed().isEmpty()) return -1;
  for (size_t i = 0; i < Linhas.size(); ++i)
    if (QString::number(Linhas[i].Numeronf) == numero.trimmed()) return int(i);
  return -1;
}

const TLinhaVendaLista* TVisualizarVendasRegras::Linha(int linha) const
{
  return linha >= 0 && linha < int(Linhas.size()) ? &Linhas[size_t(linha)] : nullptr;
}

bool TVisualizarVendasRegras::MesmoCaixa(const TLinhaVendaLista& l) const
{
  if (l.Codcaixa == bv::pdv::Caixa("codcaixa").AsInteger()) return true;
  Mensagem(QStringLiteral("Operação Não Permitida, Venda Efetuada Em Outro Caixa!"));
  return false;
}

void TVisualizarVendasRegras::Transmitir(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || l->Codvenda <= 0) return Mensagem(QStringLiteral("Não Existe NFC-e Selecionada para Ser Transmitida!"));
  if (!MesmoCaixa(*l)) return;
  if (l->Valortotalnf <= 0) return Mensagem(QStringLiteral("Impossível Transmitir Venda Sem Valor Total!"));
  if (!l->Status.isEmpty() && l->Status != u"Contingência")
    return Mensagem(QStringLiteral("NFC-e ") + l->Status + QStringLiteral(" Não Pode ser Transmitida!"));
  if (l->Codvendasubistituta >= 1)
    return Mensagem(QStringLiteral(
        "Atenção: esta venda foi a origem de entrada em Contingência. Consulte a mesma; caso ela esteja como "
        "transmitida, cancele-a posteriormente; caso não conste na base da SEFAZ, inutilize a mesma."));
  TCarregandoAberto carregando;
  TbvNFe nfe(nullptr, true);
  int32_t cod = l->Codvenda;
  const bool ok = l->Status.isEmpty() ? nfe.Transmitir(cod, false) : nfe.TransmitirNFContingencia(cod, true, false);
  if (!ok) return;
  if (bv::pdv::Configuracao("pdvperguntaimprimircupom") &&
      !TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir NFC-e?"),
                                    bv::pdv::Configuracao("pdvperguntaimprimirdiretononao") ? TANaoSim : TASimNao))
    return;
  nfe.Imprimir80C(cod);
}

void TVisualizarVendasRegras::Imprimir(int linha)
{
  if (const TLinhaVendaLista* l = Linha(linha)) TbvNFe(nullptr, true).Imprimir80C(l->Codvenda);
}

void TVisualizarVendasRegras::Consultar(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return;
  TCarregandoAberto carregando;
  TbvNFe(nullptr, true).Consultar(l->Codvenda, true, false);
}

void TVisualizarVendasRegras::EMail(int linha)
{
  if (const TLinhaVendaLista* l = Linha(linha)) TbvNFe(nullptr, true).EnviarEmail(l->Codvenda, QString());
}

void TVisualizarVendasRegras::CancelaOuInutiliza(const TLinhaVendaLista& l, bool Cancelar)
{
  // Both give back stock and money and end a fiscal document: the consent the till's cancel key asks.
  if (bv::pdv::Configuracao("cancelamentosenha") && !TFuncoesUteis::AutorizaAdministrador()) return;
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("%1 venda %2 (status %3)")
                                      .arg(Cancelar ? QStringLiteral("CANCELAR") : QStringLiteral("INUTILIZAR"))
                                      .arg(l.Codvenda)
                                      .arg(l.Status));
  struct Fim {
    ~Fim() { TFuncoesUteis::FinalizaDesempenho(); }
  } fim;
  TCarregandoAberto carregando;
  if (EmContingencia() && l.Status == u"Contingência") {
    TNFCe::InutilizarNFCe(l.Codvenda);
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("InutilizaContingencia (caixa em contingencia)"));
    return;
  }
  TbvNFe nfe(nullptr, true);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("TbvNFe.Create"));
  if (Cancelar) {
    const QString r = nfe.CancelarVenda(l.Codvenda, QString());
    if (!r.isEmpty()) Mensagem(r);
    else if (bv::pdv::ganchos::EstornaFarmaciaPopular) bv::pdv::ganchos::EstornaFarmaciaPopular(l.Codvenda);
  } else {
    nfe.InutilizaVenda(l.Codvenda, QString(), true);
  }
}

void TVisualizarVendasRegras::Cancelar(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return;
  CancelaOuInutiliza(*l, true);
}

void TVisualizarVendasRegras::Inutilizar(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return;
  CancelaOuInutiliza(*l, false);
}

bool TVisualizarVendasRegras::Recuperar(int linha)
{
  if (TFuncoesUteis::FuncaoIndisponivelOffline()) return false;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l || !MesmoCaixa(*l)) return false;
  if (!l->Status.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Venda já Transmitida"));
    return false;
  }
  TPDV::RecuperaVendaAberta(l->Codvenda);
  return true;
}

void TVisualizarVendasRegras::EntrarContingencia()
{
  if (EmContingencia()) return Mensagem(QStringLiteral("Caixa Já Encontra-se em Contingência!"));
  TNFCe::EntrarContingencia();
  if (EmContingencia()) Mensagem(QStringLiteral("Operação Realizada!"));
}

void TVisualizarVendasRegras::SairContingencia()
{
  if (!EmContingencia()) return Mensagem(QStringLiteral("Caixa Já Fora de Contingência!"));
  TNFCe::SairContingencia();
  AbreListaVendas();
  if (!EmContingencia()) Mensagem(QStringLiteral("Saída de Contingência Realizada!"));
}

std::vector<TPagamentoVendaLista> TVisualizarVendasRegras::Pagamentos(int linha) const
{
  std::vector<TPagamentoVendaLista> r;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return r;
  bv::db::Query& q = DM1->QListaVendasPagamentos;
  q.Close();
  q.ParamByName(QStringLiteral("CODVENDA")).SetAsInteger(l->Codvenda);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    auto c = [&](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    r.push_back({c("formapagamento").AsString(), c("valorpago").AsFloat(), c("troco").AsFloat(),
                 c("codpgtomovimentoecf").AsInteger(), c("codrespostatef").AsInteger(),
                 c("codrespostatefcancelamento").AsInteger()});
  }
  q.Close();
  return r;
}

std::vector<TItemVendaLista> TVisualizarVendasRegras::Itens(int linha) const
{
  std::vector<TItemVendaLista> r;
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return r;
  bv::db::Query& q = DM1->QListaVendasProdutos;
  q.Close();
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(l->Codvenda);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    auto c = [&](const char* n) -> bv::db::Field& { return q.FieldByName(QLatin1String(n)); };
    TItemVendaLista i;
    i.Codproduto = c("codproduto").AsInteger();
    i.Sequencia = c("sequencia").AsInteger();
    i.Descricao = c("descricao").AsString();
    i.Quantidade = c("quantidade").AsFloat();
    i.Unidademedida = c("unidademedida").AsString();
    i.Valorunitario = c("valorunitario").AsFloat();
    i.Valortotal = c("valortotal").AsFloat();
    i.Cancelado = c("statusatualizado").AsBoolean();
    i.Statusvisor = c("statusvisor").AsString();
    r.push_back(i);
  }
  q.Close();
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.Sequencia < b.Sequencia; });
  return r;
}

void TVisualizarVendasRegras::TrocarPagamento(int linha, int codpgtomovimentoecf)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!Pedido || !l || l->Status != u"Fechado") return;
  if (codpgtomovimentoecf <= 0) return Mensagem(QStringLiteral("Pedido Sem Forma De Pagamento!"));
  // The payment changes the money of a finished sale: the consent the till's cancel key asks.
  if (bv::pdv::Configuracao("cancelamentosenha") && !TFuncoesUteis::AutorizaAdministrador()) return;
  TPedidoTrocarPagamentoPDVPedido janela;
  janela.codpgtomovimentoecf = codpgtomovimentoecf;
  MostraJanelaPDV(janela);
}

void TVisualizarVendasRegras::InformarResponsavel(int linha)
{
  const TLinhaVendaLista* l = Linha(linha);
  if (!l) return;
  TPedidoSelecionaResponsavel janela;
  janela.CodVenda = l->Codvenda;
  const bool ok = MostraJanelaPDV(janela);
  if (janela.Indisponivel) return;
  Mensagem(ok && janela.CodFuncionario >= 0 ? QStringLiteral("Responsável Atualizado")
                                            : QStringLiteral("Operação Cancelada"));
}

void TVisualizarVendasRegras::AlterarStatusVisor(int linha, int sequencia)
{
  if (sequencia <= 0) return;
  for (const auto& i : Itens(linha))
    if (i.Sequencia == sequencia)
      TController_ProdutoVenda::SetStatusVisor(sequencia, i.Statusvisor.isEmpty() ? QStringLiteral("***") : QString(),
                                               &DM1->ZConnection1);
}
