#include "tef/pdv/uTefApi.h"

#include "entities/company/Controller.Emitente.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/config/bvChavesConfig.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/DTO.NFce.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/uFuncoesUteis.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFiles.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/BrFormat.h"
#include "tef/Controller.RespostaTEF.h"
#include "tef/KitTEFAPICliSiTef.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/reports/uFuncoesPDVRelatorio.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace bv::tef {

namespace {
const QString kImpossivel = QStringLiteral("Impossível Inicializar TEF!");
const QString kRestricoes = QStringLiteral(
    "10;17;19;29;31;33;36;45;47;75;88;89;90;91;3031;3034;3047;3145;3161;3163;3164;3165;3166;3167;3199;3219;3224;"
    "3225;3227;3306;3319;3412;3553;3703;");

QString IniTef() { return os::PastaExecutavel() + QStringLiteral("/tef.ini"); }

// The configuration's value, else tef.ini's, which `grava` writes back to the configuration.
QString LeConfiguracao(const QString& doBanco, const QString& chaveIni, const std::function<void(const QString&)>& grava)
{
  QString v = doBanco.trimmed();
  if (!v.isEmpty()) return v;
  v = TbvTefApi::LeTefIni(chaveIni);
  if (!v.isEmpty()) grava(v);
  return v;
}

// The payment line of a pending transaction (0: none) and whether its sale or settlement was kept.
struct TLinhaPendenteTef final : TbvEntidade {
  BV_ENTIDADE
  int Codresposta = 0;
  int Codpgto = 0;
  int Codvenda = 0;
  bool Guardada = false;
};
const EntityMeta& TLinhaPendenteTef::Meta()
{
  static const EntityMeta& m = entity<TLinhaPendenteTef>("uTefApi.TLinhaPendenteTef")
                                   .prop(BV_MEMBRO(Codresposta))
                                   .prop(BV_MEMBRO(Codpgto))
                                   .prop(BV_MEMBRO(Codvenda))
                                   .prop(BV_MEMBRO(Guardada))
                                   .build();
  return m;
}

std::unique_ptr<TRespostaTEF> Falhou()
{
  auto r = std::make_unique<TRespostaTEF>();
  r->Sucesso = false;
  return r;
}
} // namespace

QString GeraIdTransacao(const QString& numerocaixa, int codvenda, int pagamento, TDateTime agora)
{
  const QString caixa = numerocaixa.trimmed().rightJustified(4, u'0').left(4);
  if (codvenda > 0)
    return caixa + QString::number(codvenda).rightJustified(10, u'0') +
           QString::number(std::clamp(pagamento, 1, 999)).rightJustified(3, u'0');
  return caixa + ToQDateTime(agora).toString(QStringLiteral("yyMMddhhmmss"));
}

std::shared_ptr<ibvTefApi> NewTefApi(int aCodCaixa)
{
  try {
    return std::make_shared<TbvTefApi>(aCodCaixa);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("NewTefApi"), bv::ExceptionMessage(e));
    return nullptr;
  }
}

TbvTefApi::TbvTefApi(int codcaixa) : codcaixa_(codcaixa)
{
  // Confirmed when the sale is finished; a transaction found pending at start is settled by its sale.
  dm_.KitTEF.QuandoDetectarTransacaoPendente = [this](TKitTEFResp& r, const QString&) { ResolvePendente(r); };
}

bool TbvTefApi::CarregaConfiguracoes()
{
  CodigoLoja.clear();
  EnderecoIP.clear();
  PortaPinPad.clear();
  NumeroTerminal.clear();
  try {
    db::Connection* conn = &bv::pdv::Estacao().Conexao();
    CodigoLoja = LeConfiguracao(TController_Configuracao2::Tef_Codigoloja(conn), QStringLiteral("CodigoLoja"),
                                [&](const QString& v) { TController_Configuracao2::setTef_Codigoloja(v, conn); });
    EnderecoIP = LeConfiguracao(TController_Configuracao2::Tef_Ip(conn), QStringLiteral("EnderecoIP"),
                                [&](const QString& v) { TController_Configuracao2::setTef_Ip(v, conn); });
    // Without its till row the station has no terminal.
    const auto caixa = TController_Caixa::GetDadosCaixa(codcaixa_, conn);
    if (caixa->Codcaixa <= 0) return false;
    PortaPinPad = TController_Caixa::GetPortaPinPad(codcaixa_, conn).trimmed();
    if (PortaPinPad.isEmpty()) {
      PortaPinPad = TbvTefApi::LeTefIni(QStringLiteral("PortaPinPad"));
      if (!PortaPinPad.isEmpty()) TController_Caixa::SetPortaPinPad(codcaixa_, PortaPinPad, conn);
    }
    // The terminal is named by the till's number, never by its key.
    NumeroTerminal = QStringLiteral("BV00") + caixa->Numerocaixa.trimmed().rightJustified(4, u'0').left(4);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.Inicializa"), bv::ExceptionMessage(e));
    return false;
  }
  return !CodigoLoja.isEmpty() && !EnderecoIP.isEmpty() && !PortaPinPad.isEmpty();
}

void TbvTefApi::LimpaOperacao()
{
  // The answers of the sale's transactions stay in the store until the sale is finished or given up.
  dm_.StatusTEF().SetCancelado(false);
}

bool TbvTefApi::Inicializa()
{
  if (!TController_Configuracao::TefIp()) return false;
  TKitTEFAPI& k = dm_.KitTEF;
  if (k.Inicializado()) k.DesInicializar();
  if (!CarregaConfiguracoes()) {
    TFuncoesUteis::ExibeMensagem(kImpossivel, TAPressioneESC);
    return false;
  }
  TFuncoesUteis::Carregando(TCInicio);
  TFuncoesUteis::TextoCarregando(QStringLiteral("Inicializando TEF"));
  try {
    k.SetModelo(tefApiCliSiTEF);
    // The TEF network's production gateway as the installation names it (tef.ini [tef]
    // EnderecoGatewayProducao): a server address equal to it runs the client in production.
    if (auto* d = dynamic_cast<TKitTEFAPIClassCliSiTef*>(k.TEF()))
      d->EnderecoGatewayProducao = LeTefIni(QStringLiteral("EnderecoGatewayProducao"));
    k.SetTratamentoTransacaoPendente(tefpenPerguntar);
    k.SetLimparRespostasQuandoNovoIdentificador(false);
    k.ConfirmarTransacaoAutomaticamente = false;
    TKitTEFAPIDadosAutomacao& a = k.DadosAutomacao;
    a.AutoAtendimento = a.ImprimeViaClienteReduzida = a.SuportaSaque = a.SuportaDesconto = false;
    a.SuportaViasDiferenciadas = false;
    a.CNPJSoftwareHouse = LeTefIni(QStringLiteral("CNPJSoftwareHouse"));
    a.SetNomeAplicacao(QStringLiteral("TaliscopePDV"));
    a.SetVersaoAplicacao(QStringLiteral("14"));
    a.MensagemPinPad = QStringLiteral("  TEF BRIVANT");
    // The shop as its emitter names it (its ASCII letters and digits); a shop without its emitter does not
    // start the TEF.
    QString cnpj;
    for (QChar ch : TController_Emitente::GetCnpjCpf(&bv::pdv::Estacao().Conexao()))
      if (ch.unicode() < 128 && ch.isLetterOrNumber()) cnpj += ch;
    const QString razao = TController_Emitente::GetRazaoSocial(&bv::pdv::Estacao().Conexao());
    k.DadosEstabelecimento.CNPJ = cnpj;
    k.DadosEstabelecimento.SetRazaoSocial(razao);
    // The library's folder: tef.ini [tef] PastaBiblioteca, else the program's folder.
    const QString pasta = !PastaBiblioteca.isEmpty()
                              ? PastaBiblioteca
                              : LeTefIni(QStringLiteral("PastaBiblioteca"));
    if (!DiretorioTrabalho.isEmpty()) k.SetDiretorioTrabalho(DiretorioTrabalho);
    k.SetPathDLL(pasta.isEmpty() ? os::PastaExecutavel() : pasta);
    k.ArqLOG = ArquivoLog();
    k.DadosTerminal.CodEmpresa = CodigoLoja;
    k.DadosTerminal.EnderecoServidor = EnderecoIP;
    k.DadosTerminal.CodTerminal = NumeroTerminal;
    k.DadosTerminal.PortaPinPad = PortaPinPad;
    k.ExibicaoQRCode = TController_Configuracao2::PdvQrCodeTefNaTela(&bv::pdv::Estacao().Conexao())
                           ? qrapiExibirAplicacao
                           : qrapiExibirPinPad;
    k.Inicializar();
    // What the start settled is stored; its files are no longer needed.
    k.LimparRespostasTEF();
    k.ExibirMensagemPinPad(QStringLiteral("  TEF BRIVANT"));
  } catch (const std::exception& e) {
    TFuncoesUteis::Carregando(TCFim);
    TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.Inicializa"), bv::ExceptionMessage(e));
    TFuncoesUteis::ExibeMensagem(bv::ExceptionMessage(e), TAPressioneESC);
    TFuncoesUteis::ExibeMensagem(kImpossivel, TAPressioneESC);
    ImprimeComprovantesDoInicio();
    return false;
  }
  TFuncoesUteis::Carregando(TCFim);
  ImprimeComprovantesDoInicio();
  return true;
}

void TbvTefApi::ImprimeComprovantesDoInicio()
{
  std::vector<TComprovanteDoInicio> respostas;
  respostas.swap(comprovantesDoInicio_);
  // A sale's slip as the till's setting prints it at the finishing; a settlement's as its road prints it,
  // whatever that setting.
  const bool venda = !respostas.empty() && bv::pdv::Estacao().Caixa().ImprimirComprovanteTef;
  for (const TComprovanteDoInicio& r : respostas)
    if (venda || r.Quitacao) ImprimeComprovanteUmaVez(r.Codrespostatef);
}

void TbvTefApi::ImprimeComprovanteUmaVez(int codrespostatef)
{
  // A receipt that does not print does not keep the paid sale's transaction from being confirmed; its mark
  // is given back, so that it prints at the next start.
  try {
    bv::relatorios::ImprimeComprovanteTEFUmaVez(codrespostatef);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.ImprimeComprovante"),
                                QStringLiteral("comprovante TEF da resposta %1 não impresso: %2")
                                    .arg(codrespostatef)
                                    .arg(bv::ExceptionMessage(e)));
    TFuncoesUteis::ExibeMensagem(bv::ExceptionMessage(e), TAPressioneESC);
  }
}

QString TbvTefApi::ArquivoLog() const
{
  // tef.ini [tef] PastaLog, else the program's folder: never the current folder.
  QString pasta = PastaLog;
  if (pasta.isEmpty()) pasta = LeTefIni(QStringLiteral("PastaLog"));
  if (pasta.isEmpty()) pasta = os::PastaExecutavel();
  return QDir(pasta).absoluteFilePath(QStringLiteral("SiTef.log"));
}

QString TbvTefApi::IdSemVenda(const QString& numero, TDateTime agora) const
{
  static QSet<QString> dados; // those this run gave (the TEF runs on the main thread)
  QString id = GeraIdTransacao(numero, 0, 0, agora);
  const auto tomado = [&](const QString& candidato) {
    if (dados.contains(candidato)) return true;
    try {
      db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvTefApi")));
      q.SetSQL(QStringLiteral("select count(*) from respostatef where documentovinculado = :d"));
      q.ParamByName(QStringLiteral("d")).SetAsString(candidato);
      q.Open();
      return q.Fields(0).AsInteger() > 0;
    } catch (const std::exception& e) {
      TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.IdTransacao"), bv::ExceptionMessage(e));
      return false;
    }
  };
  for (int i = 0; i < 3600 && tomado(id); ++i) {
    agora = TDateTime(agora.Val + 1.0 / 86400);
    id = GeraIdTransacao(numero, 0, 0, agora);
  }
  dados.insert(id);
  return id;
}

QString TbvTefApi::IdTransacao(int codvenda, TDateTime agora) const
{
  const QString numero = NumeroCaixa();
  if (codvenda <= 0) return IdSemVenda(numero, agora);
  // The sale's card payments stored so far (approved, later reversed or not): each gets a document of its
  // own, so that undoing one never undoes another of the same sale. Unreadable, the till's own moment.
  const QString prefixo = GeraIdTransacao(numero, codvenda, 1, agora).chopped(3);
  try {
    db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvTefApi")));
    q.SetSQL(QStringLiteral("select count(*) from respostatef where substr(documentovinculado, 1, :n) = :p"));
    q.ParamByName(QStringLiteral("n")).SetAsInteger(int(prefixo.size()));
    q.ParamByName(QStringLiteral("p")).SetAsString(prefixo);
    q.Open();
    return GeraIdTransacao(numero, codvenda, q.Fields(0).AsInteger() + 1, agora);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.IdTransacao"), bv::ExceptionMessage(e));
    return IdSemVenda(numero, agora);
  }
}

QString TbvTefApi::NumeroCaixa() const
{
  // One read; a till no row has gives an empty entity, so no number.
  const auto caixa =
      TController_Caixa::GetDadosCaixa(codcaixa_, bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvTefApi")));
  return caixa->Codcaixa > 0 ? caixa->Numerocaixa.trimmed() : QString();
}

void TbvTefApi::ResolvePendente(TKitTEFResp& resp)
{
  // The stored result of the transaction, its payment line, and whether what it paid is stored: a sale
  // whose NFC-e (authorised or issued offline) or order is stored, or a settlement of receivables. A sale
  // whose document was only being generated is still open.
  int codpgto = 0;
  bool guardada = false;
  db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvTefApi")));
  q.SetSQL(QStringLiteral(
      "select r.codrespostatef as codresposta, coalesce(p.codpgtomovimentoecf, 0) as codpgto, "
      "coalesce(p.codvenda, 0) as codvenda, "
      "(exists (select 1 from nfce n where n.codvenda = p.codvenda and n.status in (:transmitida, :contingencia, "
      ":pedido)) or exists (select 1 from contasareceber c where c.codrespostatef = r.codrespostatef and "
      "c.situacao = '1')) as guardada "
      "from respostatef r left join pgtomovimentoecf p on p.codrespostatef = r.codrespostatef and "
      "not coalesce(p.cancelado, false) "
      "where r.documentovinculado = :doc and (:nsu = '' or r.nsu = :nsu) "
      "order by r.codrespostatef desc, p.codpgtomovimentoecf desc"));
  q.ParamByName(QStringLiteral("transmitida")).SetAsString(nfcestatus::Transmitida);
  q.ParamByName(QStringLiteral("contingencia")).SetAsString(nfcestatus::Contingencia);
  q.ParamByName(QStringLiteral("pedido")).SetAsString(nfcestatus::Fechado);
  q.ParamByName(QStringLiteral("doc")).SetAsString(resp.DocumentoVinculado);
  q.ParamByName(QStringLiteral("nsu")).SetAsString(resp.NSU);
  q.Open();
  int codvenda = 0, codresposta = 0;
  if (!q.IsEmpty()) {
    const auto pendente = LeLinha<TLinhaPendenteTef>(q);
    codresposta = pendente.Codresposta;
    codpgto = pendente.Codpgto;
    codvenda = pendente.Codvenda;
    guardada = pendente.Guardada;
  }
  // A sale whose document SEFAZ may hold is asked of SEFAZ by its key before anything of its payment is
  // undone: authorised, the card is confirmed and the sale finished with the payment its document names.
  // A document that left for SEFAZ names the card: unless SEFAZ says it holds none, the sale was made and
  // the card is confirmed, even while SEFAZ cannot be asked.
  bool semDocumento = false;
  TPDV::TDocumentoConsultado d;
  if (!guardada && codpgto > 0 && codvenda > 0) {
    d = TPDV::ConsultaDocumentoNaoGravado(codvenda);
    guardada = d.Status == nfcestatus::Transmitida || d.Status == nfcestatus::Contingencia || d.NaSefaz;
    semDocumento = !guardada && d.Status.isEmpty();
    if (guardada)
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("TbvTefApi.ResolvePendente"),
                                         QStringLiteral("venda %1: NFC-e %2, transação confirmada")
                                             .arg(d.Emitida)
                                             .arg(d.Status.isEmpty() ? QStringLiteral("enviada sem resposta")
                                                                     : d.Status));
  }
  if (guardada) {
    dm_.KitTEF.ResolverTransacaoPendente(tefstsSucessoManual);
    // The till stopped before the slip of the sale or of the settlement printed: it prints once the start
    // is done.
    if (codpgto > 0 && codvenda > 0) comprovantesDoInicio_.push_back({codresposta, false});
    else if (codpgto == 0 && codresposta > 0) comprovantesDoInicio_.push_back({codresposta, true});
    // The copy whose document was issued here is finished here: its cash book, its receipt, the till free.
    if (d.Copiada && TPDV::NFCeEmitida(d.Status)) {
      try {
        TPDV::ConcluiVendaEmitida(d.Emitida, d.Status);
      } catch (const std::exception& e) {
        // The till keeps the copy: the start finishes it.
        TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.ResolvePendente"),
                                    QStringLiteral("venda %1: %2").arg(d.Emitida).arg(bv::ExceptionMessage(e)));
      }
    }
    return;
  }
  dm_.KitTEF.ResolverTransacaoPendente(tefstsErroEnergia);
  if (codpgto > 0) {
    db::Connection* conn = bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvTefApi"));
    bv::EmTransacao(conn, [&] {
      db::Query u(conn);
      u.SetSQL(QStringLiteral("update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = :k"));
      u.ParamByName(QStringLiteral("k")).SetAsInteger(codpgto);
      u.ExecSQL();
      // A document SEFAZ does not hold names the card undone: it is built again when the sale is finished.
      if (semDocumento) TController_NFce::ExcluirPorVenda(codvenda, conn);
    });
  }
}

std::unique_ptr<TRespostaTEF> TbvTefApi::Salva(const QString& operacao, const QString& obs)
{
  TKitTEFResp& ultima = dm_.KitTEF.UltimaRespostaTEF();
  try {
    return dm_.SalvarResposta(ultima, obs);
  } catch (const std::exception& e) {
    if (!ultima.Sucesso) throw;
    // Approved but not stored: its data go to a journal and to the operator, and it is undone, so that
    // the card is not charged for a payment the till does not hold.
    const QString dados =
        QStringLiteral("%1 %2: Rede %3, NSU %4, Autorização %5, Valor %6, Documento %7, Cartão %8: %9")
            .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now()), operacao, ultima.Rede, ultima.NSU,
                 ultima.CodigoAutorizacaoTransacao, ValorTEF(ultima.ValorTotal), ultima.DocumentoVinculado,
                 MascararCartoes(ultima.PAN().isEmpty() ? ultima.NFCeSAT.UltimosQuatroDigitos : ultima.PAN()),
                 bv::ExceptionMessage(e));
    QDir().mkpath(dm_.KitTEF.DiretorioTrabalho());
    QFile f(ArquivoNaoGravadas());
    if (f.open(QIODevice::Append | QIODevice::WriteOnly)) {
      f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      f.write((dados + QStringLiteral("\n")).toUtf8());
    }
    TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.SalvarResposta"), dados);
    bool desfeita = false;
    try {
      dm_.KitTEF.FinalizarTransacao(ultima.Rede, ultima.NSU, ultima.Finalizacao, tefstsErroDiverso);
      desfeita = true;
    } catch (const std::exception& e2) {
      TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.SalvarResposta"), bv::ExceptionMessage(e2));
    }
    TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Transação TEF APROVADA e não gravada!\r\n") + dados +
            (desfeita ? QStringLiteral("\r\nA transação foi desfeita.")
                      : QStringLiteral("\r\nA transação fica pendente e será desfeita no próximo início.")),
        TAPressioneESC);
    return Falhou();
  }
}

bool TbvTefApi::Disponivel()
{
  if (dm_.KitTEF.Inicializado()) return true;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("TEF Não Disponível!"), TAPressioneESC);
  return false;
}

std::unique_ptr<TRespostaTEF> TbvTefApi::Conclui(const QString& operacao, const QString& obs)
{
  dm_.FStatusVenda = stsEmPagamento;
  dm_.OcultaCarregando();
  return Salva(operacao, obs);
}

std::unique_ptr<TRespostaTEF> TbvTefApi::Falha(const QString& rotina, const std::exception& e)
{
  dm_.FStatusVenda = stsEmPagamento;
  dm_.OcultaCarregando();
  TFuncoesUteis::RegistraErro(rotina, bv::ExceptionMessage(e));
  return Falhou();
}

QString TbvTefApi::MontaRestricoes(TKitTEFModalidadePagamento Modalidade, TKitTEFTiposCartao Cartoes,
                                   TKitTEFModalidadeFinanciamento Financiamento)
{
  // Each group after a further semicolon (the component drops the empty entry and the repeats).
  QString r = kRestricoes;
  auto junta = [&r](const char* grupo) { r += u';' + QLatin1String(grupo); };
  if (Modalidade != tefmpCheque) junta("10");
  if (Tem(Cartoes, teftcDebito))
    junta("19;3003;3024;3031");
  else if (Tem(Cartoes, teftcCredito))
    junta("36;3004;3049;3052;3053;3480");
  if (Financiamento == tefmfAVista)
    for (const char* g : {"18;35;44", "17;45", "28;3988", "27;3988"}) junta(g);
  if (Financiamento == tefmfParceladoEmissor)
    for (const char* g : {"16;24;26;34", "17;45", "27;3988"}) junta(g);
  if (Financiamento == tefmfParceladoEstabelecimento)
    for (const char* g : {"16;24;26;34", "17;45", "28;3988"}) junta(g);
  return r;
}

double TbvTefApi::ValorComponente(double Valor)
{
  return std::round(Valor * 10000) / 10000;
}

QString TbvTefApi::LeTefIni(const QString& Chave)
{
  return bv::ini::TIniFile(IniTef()).ReadString(QStringLiteral("tef"), Chave).trimmed();
}

std::unique_ptr<TRespostaTEF> TbvTefApi::EfetuaPagamento(const TFormaPagamento& forma, double valor, const QString& obs)
{
  return EfetuaPagamentoVenda(forma, valor, obs, 0);
}

std::unique_ptr<TRespostaTEF> TbvTefApi::EfetuaPagamentoVenda(const TFormaPagamento& forma, double valor,
                                                              const QString& obs, int codvenda)
{
  TKitTEFAPI& k = dm_.KitTEF;
  if (!Disponivel()) return Falhou();
  dm_.ExibirCarregando();
  LimpaOperacao();
  dm_.FStatusVenda = stsEmPagamento;
  TKitTEFModalidadePagamento modalidade = tefmpNaoDefinido;
  TKitTEFTiposCartao cartoes = 0;
  TKitTEFModalidadeFinanciamento financiamento = tefmfNaoDefinido;
  uint8_t parcelas = 0;
  const QString& tipo = forma.Tef_Tipo;
  if (tipo == u"Crédito") {
    modalidade = tefmpCartao;
    cartoes = Cartoes({teftcCredito});
    financiamento = TKitTEFModalidadeFinanciamento(forma.GetModalidadeFinanciamento());
    // The instalments are the form's own count.
    if ((financiamento == tefmfParceladoEmissor || financiamento == tefmfParceladoEstabelecimento) && forma.Parcelas > 0)
      parcelas = uint8_t(std::min(forma.Parcelas, 99));
  } else if (tipo == u"Débito") {
    modalidade = tefmpCartao;
    cartoes = Cartoes({teftcDebito});
    financiamento = tefmfAVista;
  } else if (tipo == u"Carteira Digital") {
    modalidade = tefmpCarteiraVirtual;
    cartoes = Cartoes({teftcOutros});
    financiamento = tefmfAVista;
  }
  const QString r = MontaRestricoes(modalidade, cartoes, financiamento);
  std::unique_ptr<TRespostaTEF> resposta;
  try {
    k.EfetuarPagamento(IdTransacao(codvenda, Now()), ValorComponente(valor), modalidade, cartoes,
                       financiamento, parcelas, 0, r);
    resposta = Conclui(QStringLiteral("Pagamento"), obs);
  } catch (const std::exception& e) {
    return Falha(QStringLiteral("TbvTefApi.EfetuaPagamento"), e);
  }
  return resposta;
}

std::unique_ptr<TRespostaTEF> TbvTefApi::Cancelamento(int CodRespostaTeF)
{
  TKitTEFAPI& k = dm_.KitTEF;
  if (!Disponivel()) return Falhou();
  dm_.ExibirCarregando();
  LimpaOperacao();
  try {
    const std::unique_ptr<TRespostaTEF> original = TController_RespostaTEF::Get(CodRespostaTeF);
    // A transaction of this sale not yet confirmed is undone, not cancelled; the other answers of the
    // sale stay in the store until the sale is finished.
    TKitTEFAPIRespostas& store = k.RespostasTEF();
    const int i = store.AcharTransacao(original->Rede, original->Nsu, original->Finalizacao);
    if (i >= 0 && !store.Items(i)->CNFEnviado && !original->Nsu.isEmpty()) {
      k.FinalizarTransacao(original->Rede, original->Nsu, original->Finalizacao, tefstsErroDiverso);
      store.ApagarRespostaTEF(i);
      dm_.OcultaCarregando();
      auto r = std::make_unique<TRespostaTEF>();
      r->Header = QStringLiteral("CNC");
      r->Rede = original->Rede;
      r->Nsutransacaocancelada = original->Nsu;
      r->Valortotal = original->Valortotal;
      r->Documentovinculado = original->Documentovinculado;
      r->Textoespecialoperador = QStringLiteral("Transação TEF desfeita.");
      r->Sucesso = true;
      TController_RespostaTEF::Salvar(*r);
      return r;
    }
    k.CancelarTransacao(original->Nsu, original->Codigoautorizacaotransacao, original->Datahoratransacaohost,
                        original->Valortotal, QString(), QString());
    auto r = Conclui(QStringLiteral("Cancelamento"), {});
    // The reversal stored is confirmed at once: no fiscal document follows it, and the client undoes a
    // transaction left unconfirmed at its next start (the card would stay charged).
    if (r && r->Sucesso && r->Codrespostatef > 0 && !ConfirmaTransacao(r->Codrespostatef))
      TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.Cancelamento"),
                                  QStringLiteral("estorno NSU %1 (resposta %2) não confirmado no TEF")
                                      .arg(r->Nsu)
                                      .arg(r->Codrespostatef));
    return r;
  } catch (const std::exception& e) {
    return Falha(QStringLiteral("TbvTefApi.Cancelamento"), e);
  }
}

bool TbvTefApi::ConfirmaTransacao(int CodRespostaTeF)
{
  TKitTEFAPI& k = dm_.KitTEF;
  try {
    const std::unique_ptr<TRespostaTEF> r = TController_RespostaTEF::Get(CodRespostaTeF);
    if (!r || r->Codrespostatef <= 0) return false;
    TKitTEFAPIRespostas& store = k.RespostasTEF();
    const int i = store.AcharTransacao(r->Rede, r->Nsu, r->Finalizacao);
    // Not kept (confirmed already, or nothing to confirm): nothing to do.
    if (i < 0 || store.Items(i)->CNFEnviado || !store.Items(i)->Confirmar) return true;
    if (!k.Inicializado()) return false;
    k.FinalizarTransacao(r->Rede, r->Nsu, r->Finalizacao, tefstsSucessoAutomatico);
    store.ApagarRespostaTEF(i);
    return true;
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("TbvTefApi.ConfirmaTransacao"), bv::ExceptionMessage(e));
    return false;
  }
}

void TbvTefApi::FuncoesAdministrativas()
{
  TKitTEFAPI& k = dm_.KitTEF;
  if (!Disponivel()) return;
  LimpaOperacao();
  dm_.FStatusVenda = stsOperacaoTEF;
  dm_.ExibirCarregando();
  try {
    k.EfetuarAdministrativa(tefopAdministrativo, QString());
  } catch (const std::exception& e) {
    dm_.OcultaCarregando();
    dm_.FStatusVenda = stsFinalizada;
    TFuncoesUteis::ExibeFalha(QStringLiteral("TbvTefApi.FuncoesAdministrativas"), e, QString());
    return;
  }
  dm_.FStatusVenda = stsFinalizada;
  dm_.OcultaCarregando();
}

std::unique_ptr<TRespostaTEF> TbvTefApi::RecargaCelular()
{
  if (!TController_Configuracao::PdvRecargaCelular()) return Falhou();
  TKitTEFAPI& k = dm_.KitTEF;
  if (!Disponivel()) return Falhou();
  dm_.ExibirCarregando();
  LimpaOperacao();
  try {
    k.EfetuarAdministrativa(QStringLiteral("300"), QString());
    return Conclui(QStringLiteral("Recarga"), {});
  } catch (const std::exception& e) {
    return Falha(QStringLiteral("TbvTefApi.RecargaCelular"), e);
  }
}

void TbvTefApi::FinalizaVenda(int codvenda, bool imprimir)
{
  TKitTEFAPI& k = dm_.KitTEF;
  if (imprimir) {
    db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TbvTefApi")));
    q.SetSQL(QStringLiteral("select codrespostatef from pgtomovimentoecf where codvenda = :v and coalesce(tef, false) "
                            "and coalesce(codrespostatef, 0) > 0 and not coalesce(cancelado, false) "
                            "order by codpgtomovimentoecf"));
    q.ParamByName(QStringLiteral("v")).SetAsInteger(codvenda);
    q.Open();
    std::vector<int> respostas;
    for (; !q.Eof(); q.Next()) respostas.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (const int r : respostas) ImprimeComprovanteUmaVez(r);
  }
  if (!k.Inicializado()) return;
  k.ConfirmarTransacoesPendentes();
  k.LimparRespostasTEF();
}

} // namespace bv::tef
