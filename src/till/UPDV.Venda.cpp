#include "till/UPDV.h"

#include "entities/company/Controller.ModeloSerie.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/product/Controller.Cfop.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uVerificaCaixa.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "till/bvEstacao.h"
#include "till/uOperador.h"
#include "till/uPDVInterno.h"
#include "till/uPDVJanelas.h"
#include "till/uTelaPrincipal.h"

#include <QDateTime>

using bv::pdv::Configuracao;

namespace {

// The keys of a stored item's row as its statement returns it for the screen: the item's product and the
// sale's totals are null when the item or the sale was not found.
struct TLinhaItemGravado final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codvenda = 0;
  bv::Nullable<int> Codproduto, VendaCodvenda;
};
const bv::EntityMeta& TLinhaItemGravado::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaItemGravado>("UPDV.Venda.TLinhaItemGravado")
                                       .prop(BV_MEMBRO(Codvenda))
                                       .prop(BV_MEMBRO(Codproduto))
                                       .prop(BV_MEMBRO(VendaCodvenda), bv::campo("venda_codvenda", ""))
                                       .build();
  return m;
}

const QString kLivre = QStringLiteral("Livre");
const QString kEmVenda = QStringLiteral("Em Venda");
const QString kFalhaInicio = QStringLiteral("Impossível Iniciar a Venda!");

const TCaixa& ReleCaixa()
{
  return bv::pdv::Estacao().Caixa(true);
}

int CodVendaDoCaixa()
{
  return bv::StrToIntDef(bv::pdv::Estacao().Caixa().Codvenda.trimmed(), 0);
}

int InsereVenda(int codvendedor)
{
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  const TCaixa& caixa = estacao.Caixa();
  const int codcaixa = caixa.Codcaixa;
  const int modeloserie = caixa.Codmodeloserie;
  const QString numerocaixa = caixa.Numerocaixa;
  const int codmovimento = caixa.Codmovimentoacumulado; // 0: none
  const int codoperador = estacao.Operador().Codfuncionario;
  const int codcfop = TController_CFOP::GetCodCfop(QStringLiteral("5102"));
  const TDateTime agora = bv::Now();

  bv::db::Query q(&estacao.Conexao());
  q.SetSQL(QStringLiteral(
      "insert into venda (versaoapp, codmodeloserie, numeronf, ecf, codcaixa, dataemisao, datasaida, "
      "horasaida, codcfop, codmovimentoacumulado, tipo, codvendedor, codoperador) values (:versaoapp, "
      ":codmodeloserie, :numeronf, :ecf, :codcaixa, :dataemisao, :datasaida, :horasaida, :codcfop, "
      ":codmovimentoacumulado, 'E', :codvendedor, :codoperador) returning codvenda"));
  q.ParamByName("versaoapp").SetAsString(estacao.VersaoApp());
  q.ParamByName("codmodeloserie").SetAsInteger(modeloserie);
  // Left empty so that the insert draws the series' next number as it advances it.
  q.ParamByName("numeronf").SetDataType(bv::db::ftInteger);
  q.ParamByName("numeronf").Clear();
  q.ParamByName("ecf").SetAsString(numerocaixa);
  q.ParamByName("codcaixa").SetAsInteger(codcaixa);
  q.ParamByName("dataemisao").SetAsDate(bv::Date());
  q.ParamByName("datasaida").SetAsDate(bv::Date());
  q.ParamByName("horasaida").SetAsString(bv::TimeToStr(agora));
  q.ParamByName("codcfop").SetAsInteger(codcfop);
  if (codmovimento <= 0) {
    q.ParamByName("codmovimentoacumulado").SetDataType(bv::db::ftInteger);
    q.ParamByName("codmovimentoacumulado").Clear();
  } else {
    q.ParamByName("codmovimentoacumulado").SetAsInteger(codmovimento);
  }
  q.ParamByName("codvendedor").SetDataType(bv::db::ftInteger);
  if (codvendedor > 0) q.ParamByName("codvendedor").SetAsInteger(codvendedor);
  else q.ParamByName("codvendedor").Clear();
  q.ParamByName("codoperador").SetDataType(bv::db::ftInteger);
  if (codoperador > 0) q.ParamByName("codoperador").SetAsInteger(codoperador);
  else q.ParamByName("codoperador").Clear();
  q.Open();
  return q.FieldByName(QStringLiteral("codvenda")).AsInteger();
}

// The sale screen's datasets set on the sale `codvenda`, closed: its row and its items.
std::vector<bv::db::Query*> VendaNaTela(int codvenda)
{
  const bv::dm1sql::TTelaVenda tela = bv::pdv::Estacao().TelaVenda();
  bv::db::Query& venda = tela.Venda;
  venda.Close();
  venda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  bv::db::Query& itens = tela.ItensVenda;
  itens.Close();
  itens.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  itens.ParamByName(QStringLiteral("autoatendimento")).SetAsBoolean(TFuncoesUteis::ModoAutoAtendimento());
  return {&venda, &itens};
}

// The sale screen's datasets on the sale `codvenda`, read in one round trip.
void AbreVendaNaTela(int codvenda)
{
  const std::vector<bv::db::Query*> tela = VendaNaTela(codvenda);
  bv::db::Pipeline().Open(*tela[0]).Open(*tela[1]).Run();
  tela[1]->Last();
}

} // namespace

void TPDV::AtualizaVendaAberta()
{
  ReleCaixa();
  AbreVendaNaTela(CodVendaDoCaixa());
}

void TPDV::AcrescentaItemVendaAberta(bv::db::Query& gravado)
{
  const bv::dm1sql::TTelaVenda tela = bv::pdv::Estacao().TelaVenda();
  bv::db::Query& venda = tela.Venda;
  bv::db::Query& itens = tela.ItensVenda;
  const TLinhaItemGravado g =
      gravado.IsEmpty() ? TLinhaItemGravado() : bv::LeLinha<TLinhaItemGravado>(gravado);
  const int codvenda = g.Codvenda;
  // Only the datasets of this very sale, as they were read, take the row; anything else is read again.
  const bool destaVenda =
      venda.Active() && !venda.IsEmpty() && venda.State() == bv::db::dsBrowse && !venda.UpdatesPending() &&
      bv::pdv::Estacao().VendaNaTela({&TVenda::Codvenda}).Codvenda == codvenda && itens.Active() &&
      itens.State() == bv::db::dsBrowse && !itens.UpdatesPending() &&
      itens.ParamByName(QStringLiteral("codvenda")).AsInteger() == codvenda &&
      itens.ParamByName(QStringLiteral("autoatendimento")).Value().ToBool() ==
          TFuncoesUteis::ModoAutoAtendimento() &&
      CodVendaDoCaixa() == codvenda && g.Codproduto.HasValue() && g.VendaCodvenda.HasValue();
  if (!destaVenda) {
    AtualizaVendaAberta();
    return;
  }
  venda.UpdateStoredRow(gravado, u"venda_");
  itens.AddStoredRow(gravado);
  itens.Last();
}

void TPDV::AtualizaTotalVendaAberta(int codvenda)
{
  TController_Venda::RecalculaTotais(codvenda);
  AtualizaVendaAberta();
}

void TPDV::LiberaCaixa()
{
  TFuncoesUteis::Carregando(TCInicio);
  try {
    // The till free, its row as stored and the screen on no sale, in one round trip.
    const std::vector<bv::db::Query*> tela = VendaNaTela(0);
    bv::pdv::Estacao().GravaCaixa(kLivre, QString(), tela);
    tela[1]->Last();
    if (TelaPrincipal && Configuracao("pdvtouch")) TelaPrincipal->ExibeGruposTouch();
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("LiberaCaixa"), bv::ExceptionMessage(e));
    TFuncoesUteis::Carregando(TCFim);
    throw;
  }
  LimpaTotaisTela();
  FocaPesquisaProduto();
  TFuncoesUteis::Carregando(TCFim);
}

bool TPDV::VerificaVendaIniciada()
{
  if (ReleCaixa().Status == kLivre) return true;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Venda já iniciada!"), TAPressioneESC);
  ExibeStatusCaixa(1);
  return false;
}

bool TPDV::CaixaLivre(bool aviso)
{
  const QString status = ReleCaixa().Status;
  if (status != kEmVenda) return status == kLivre;
  if (aviso) TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Não Está Livre!"), TAPressioneESC);
  return false;
}

bool TPDV::VendaEmAndamento()
{
  return bv::pdv::Estacao().Caixa().Status == kEmVenda;
}

void TPDV::MarcaCaixaEmVenda(const QString& codvenda)
{
  ReleCaixa();
  bv::pdv::Estacao().GravaCaixa(kEmVenda, codvenda);
}

int TPDV::SelecionaVendedor()
{
  TPedidoSelecionaVendedor janela;
  if (!MostraJanelaPDV(janela)) return 0;
  return janela.codvendedor > 0 ? janela.codvendedor : 0;
}

bool TPDV::AlertaAtualizacaoOffline()
{
  const double limite = bv::pdv::ConfiguracaoNumero("pdv_alerta_atualizacaooffline");
  if (!TFuncoesUteis::CaixaOffline() || limite == 0) return true;
  const QDateTime ultima = bv::ToQDateTime(ReleCaixa().UltimaAtualizacao);
  const qint64 minutos = ultima.secsTo(QDateTime::currentDateTime()) / 60;
  if (minutos <= qint64(limite)) return true;
  const QString texto =
      QStringLiteral("ATENÇÃO - Este caixa está há ") + QString::number(minutos) +
      QStringLiteral(" minutos sem receber atualizações do servidor\r\nEssa falta de comunicação poderá "
                     "resultar em você vender com informações desatualizadas, como preços, tributações, "
                     "descrições, entre outros campos divergentes! \r\n\r\nRecomendamos entrar em contato "
                     "com o suporte técnico!\r\n Deseja Continuar efetuando a venda?\r\n\r\n\r\n.");
  return TFuncoesUteis::ExibeMensagem(texto, TASimNao);
}

const QString TPDV::kCaixaAguardandoPosse = QStringLiteral(
    "Caixa Aguardando a Liberação da Conexão Anterior com o Banco de Dados. Aguarde Alguns Instantes e Tente "
    "Novamente.");
const QString TPDV::kCaixaRetomado = QStringLiteral(
    "O Caixa Foi Usado por Outra Estação Durante a Queda da Conexão: a Venda Aberta no Caixa Foi Retomada. "
    "Confira a Venda e Continue.");

bool TPDV::ConfereCaixaRetido()
{
  switch (bv::app::PosseCaixa()) {
  case bv::app::TPosseCaixa::Retida: return true;
  case bv::app::TPosseCaixa::Aguardando:
    TFuncoesUteis::ExibeMensagem(kCaixaAguardandoPosse, TAPressioneESC);
    return false;
  case bv::app::TPosseCaixa::Perdida: return false; // told once as it was lost; the program ends
  case bv::app::TPosseCaixa::Retomada: break;
  }
  // Whoever held the till in between may have sold on it: its row, read again, says what is open now.
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  const TCaixa antes = estacao.Caixa();
  const TCaixa& agora = estacao.Caixa(true);
  if (agora.Status == antes.Status && agora.Codvenda == antes.Codvenda) return true;
  TFuncoesUteis::RegistraLogSemFalha(
      QString(), QStringLiteral("PDV.ConfereCaixaRetido"),
      QStringLiteral("Caixa retomado após uso por outra estação: %1 %2 passou a %3 %4")
          .arg(antes.Status, antes.Codvenda, agora.Status, agora.Codvenda));
  AtualizaVendaAberta();
  TFuncoesUteis::ExibeMensagem(kCaixaRetomado, TAPressioneESC);
  return false;
}

int TPDV::IniciaVenda(const QString& texto, int codvendedor)
{
  // A database that fails before the sale exists (down, silent): the program's text, the cause logged.
  try {
    return IniciaVendaPassos(texto, codvendedor);
  } catch (const bv::db::EDatabaseError& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("PDV.IniciaVenda"), e, kFalhaInicio);
    return 0;
  }
}

int TPDV::IniciaVendaPassos(const QString& texto, int codvendedor)
{
  if (bv::pdv::CaixaBloqueado()) return 0;
  if (!ConfereCaixaRetido()) return 0;
  if (!VerificaVendaIniciada()) return 0;
  if (!bv::pdv::VerificaOperadorAberto()) {
    ExibeStatusCaixa(2);
    return 0;
  }
  if (!bv::pdv::VerificaLimiteSangria()) return 0;
  if (codvendedor < 1 && Configuracao("informavendedorcupomfiscal")) {
    codvendedor = SelecionaVendedor();
    if (Configuracao("bloqueiavendasemvendedor") && codvendedor < 1) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Impossível Iniciar Venda sem Informar Vendedor!"),
                                   TAPressioneESC);
      return 0;
    }
  }
  if (!AlertaAtualizacaoOffline()) return 0;

  int codvenda = 0;
  try {
    AtualizaListaProdutosAlterada();
    bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
    estacao.ConfirmarTransacaoTEF() = false;
    // The sale row and the till's mark together: a stop between them never leaves a sale that holds a
    // number and nothing else.
    try {
      codvenda = bv::EmTransacao(&estacao.Conexao(), [&] {
        const int nova = InsereVenda(codvendedor);
        MarcaCaixaEmVenda(QString::number(nova));
        return nova;
      });
    } catch (const std::exception& e) {
      codvenda = 0;
      // The row as stored, not the mark undone. After a lost link the read would only wait for a new
      // connection before the operator is told: the next start reads the row first.
      if (!TFuncoesUteis::FalhaConexao(e)) {
        try {
          ReleCaixa();
        } catch (const std::exception&) {
        }
      }
      throw;
    }
    // Its items too, empty as they are: the first item is added to them as every other is.
    AbreVendaNaTela(codvenda);
    if (Configuracao("pdvsolicitarcpfvenda") && estacao.VendaNaTela({&TVenda::Codcliente}).Codcliente == 0)
      IdentificaClienteVenda(codvenda);
    if (texto.isEmpty()) {
      ExibeStatusCaixa(1);
      if (TelaPrincipal && TelaPrincipal->JanelaAtiva()) TelaPrincipal->FocaPesquisa();
    }
    if (Configuracao("pdvutilizaprecorevenda")) {
      const bool normal = TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Deseja Utilizar O Preço Normal Para Essa Venda? "), TASimNao);
      if (TelaPrincipal) TelaPrincipal->PrecoRevenda = !normal;
    }
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("PDV.IniciaVenda"), e, kFalhaInicio);
  }
  if (codvenda > 0 && TelaPrincipal) TelaPrincipal->SetUltimaVenda(QString(), QString()); // the last change goes
  return codvenda;
}

TPDV::TDocumentoConsultado TPDV::ConsultaDocumentoNaoGravado(int codvenda)
{
  TDocumentoConsultado r;
  r.Emitida = codvenda;
  // A sale replaced by its contingency copy is that copy, never copied nor asked again; a copy exists only
  // because its source left for SEFAZ, so SEFAZ may hold the sale's document.
  const int copia = TController_Venda::GetCopiaContingencia(codvenda);
  if (copia > 0 || TController_Venda::GetOrigemContingencia(codvenda) > 0) {
    r.Emitida = copia > 0 ? copia : codvenda;
    r.NaSefaz = true;
    r.Status = TController_NFce::GetStatus(r.Emitida);
    if (r.Status.isEmpty()) {
      // Stopped after the copy was made and before its document: it is issued offline now.
      try {
        NFeSessao().TransmitirOffLine(r.Emitida, TController_Venda::GetCodCaixa(r.Emitida));
        r.Copiada = true;
      } catch (const std::exception& e) {
        TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.ConsultaDocumentoNaoGravado"),
                                           QStringLiteral("venda %1: %2").arg(r.Emitida).arg(bv::ExceptionMessage(e)));
      }
      r.Status = TController_NFce::GetStatus(r.Emitida);
    }
    return r;
  }
  if (TController_Venda::GetCnfe(codvenda) <= 0) return r;
  const auto row = TController_NFce::GetNFce(codvenda);
  r.Status = row->Status;
  if (!r.Status.isEmpty()) return r;
  if (TController_NFce::Marcada(*row)) {
    // Left for SEFAZ: asked by its key with its stored document; SEFAZ away, the copy is issued.
    r.NaSefaz = true;
    try {
      int32_t emitida = codvenda;
      const int cStat = NFeSessao().ConsultaEnviada(emitida);
      r.Emitida = emitida;
      r.Copiada = emitida != codvenda;
      r.NaSefaz = cStat != 217;
    } catch (const std::exception& e) {
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.ConsultaDocumentoNaoGravado"),
                                         bv::ExceptionMessage(e));
    }
    r.Status = TController_NFce::GetStatus(r.Emitida);
    // Denied: SEFAZ holds a document that makes no sale, so nothing of it is kept (its card is undone).
    if (r.Status == nfcestatus::Denegada) r.NaSefaz = false;
    return r;
  }
  // Asked by its key; the document is rebuilt only to be stored once SEFAZ says it holds it. Any answer
  // but 217 says SEFAZ may hold it, stored or not.
  int resposta = 0;
  try {
    NFeSessao().ConsultaDocumento(codvenda, &resposta);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.ConsultaDocumentoNaoGravado"),
                                       bv::ExceptionMessage(e));
  }
  r.NaSefaz = resposta != 0 && resposta != 217;
  r.Status = TController_NFce::GetStatus(codvenda);
  return r;
}

void TPDV::RecuperaVendaAberta(int codvenda)
{
  // A blocked till takes up no sale: the one left open stays as it is, for after the shift's end. At the
  // start the window tells why.
  if (bv::pdv::Estacao().BloqueadoSomenteFechamento()) {
    if (codvenda != 0) bv::pdv::CaixaBloqueado();
    return;
  }
  if (codvenda == 0) {
    const QString status = bv::pdv::CaixaLido().Status;
    if (status == kEmVenda || status == QStringLiteral("Erro iniciavenda")) {
      const int aberta = CodVendaDoCaixa();
      bv::db::Query& q = bv::pdv::Estacao().TelaVenda().VerificaVendaAberta;
      q.Close();
      q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(aberta);
      q.Open();
      const bool existe = !q.IsEmpty(); // no sale row: a number that names none, or none at all
      QString nota = existe ? q.FieldByName(QStringLiteral("status")).AsString() : QString();
      q.Close();
      int emitida = aberta;
      // A sale its contingency copy replaced goes by the copy, whatever its own status.
      if (existe && (nota.isEmpty() || TController_Venda::GetCopiaContingencia(aberta) > 0)) {
        const TDocumentoConsultado d = ConsultaDocumentoNaoGravado(aberta);
        nota = d.Status;
        emitida = d.Emitida;
      }
      if (!nota.isEmpty()) {
        ConcluiVendaEmitida(emitida, nota);
      } else if (TFuncoesUteis::ModoAutoAtendimento()) {
        // A kiosk asks no one: the till is released, the sale left as it is for the movement menu.
        LiberaCaixa();
      } else if (TFuncoesUteis::ExibeMensagem(
                     QStringLiteral("Existe uma operação Em Venda, deseja recuperá-la?"), TASimNao)) {
        codvenda = emitida;
      } else {
        TFuncoesUteis::ExibeMensagem(
            QStringLiteral("Atenção, Existe uma operação que não foi finalizada, acesse o menu Movimento "
                           "para finalizar, inutilizar ou cancelar a operação"),
            TAPressioneESC);
        LiberaCaixa();
      }
    }
  }
  if (codvenda < 1) {
    LiberaCaixa();
    return;
  }
  ConfereComandasRecuperadas(codvenda);
  AtualizaListaProdutosAlterada();
  AtualizaTotalVendaAberta(codvenda);
  MarcaCaixaEmVenda(QString::number(codvenda));
  AtualizaVendaAberta();
  ExibeStatusCaixa(1);
}
