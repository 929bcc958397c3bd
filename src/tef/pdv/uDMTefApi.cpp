/*
 * Answers the events of the TEF component with windows and stores the answers of successful
 * operations. The constructor makes the wait window first and then binds the events to the
 * handlers. The wait, QR code and untimed message events update that one window, while menus,
 * fields and timed messages go through the presenter to a window of their own. The finishing event
 * saves the answer before it prints the receipts. FStatusVenda is shared by the wait and QR code
 * handlers, and a copy of the last stored answer keeps SalvarResposta from writing it twice.
 */
#include "tef/pdv/uDMTefApi.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "tef/Controller.RespostaTEF.h"

namespace bv::tef {

namespace {
// Without the windows layer: nothing is shown and nothing cancels.
class TelaEsperaNula final : public ITelaEsperaTEF {
public:
  // Keeps the interface's rule that every show clears the flag, so a cancel left from before does
  // not reach the next operation.
  void Mostrar() override { cancelado_ = false; }
  void Ocultar() override {}
  void SetPodeCancelar(bool) override {}
  bool Cancelado() const override { return cancelado_; }
  void SetCancelado(bool v) override { cancelado_ = v; }
  void SetQRCode(const QString&) override {}
  void SetLinhas(const QString&, const QString&) override {}
  void ProcessarEventos() override {}

private:
  bool cancelado_ = false;
};
} // namespace

TCampoTEF CampoDaDefinicao(const TKitTEFAPIDefinicaoCampo& d)
{
  TCampoTEF c;
  const QString titulo = d.TituloPergunta.toUpper();
  // Matched on the upper-cased title, so "Taxa de Embarque" is answered with "0.00" whatever its
  // mask or entry type.
  if (titulo.contains(QStringLiteral("TAXA DE EMBARQUE")) || titulo.contains(QStringLiteral("TAXA DE SERVICO"))) {
    c.RespondidoSemJanela = true;
    c.Resposta = QStringLiteral("0.00");
    return c;
  }
  const QString& m = d.MascaraDeCaptura;
  // Money masks are tested before the entry type: "@@@@@@,@@" also contains "@,@@" and would
  // otherwise become tcoDecimal in a numeric field. A shorter mask such as "@@,@@" matches none of
  // these and does become tcoDecimal there.
  if (m.contains(QStringLiteral("R$")) || m.contains(QStringLiteral("@.@@@,@@")) || m.contains(QStringLiteral("@@@@@@,@@"))) {
    c.Tipo = tcoCurrency;
    return c;
  }
  switch (d.TipoDeEntrada) {
  case tedApenasLeitura:
    c.SomenteLeitura = true;
    c.Tipo = tcoString;
    break;
  case tedNumerico: c.Tipo = m.contains(QStringLiteral("@,@@")) ? tcoDecimal : tcoNumeric; break;
  case tedAlfabetico: c.Tipo = tcoAlfa; break;
  case tedAlfaNum: c.Tipo = tcoAlfaNum; break;
  case tedTodos: c.Tipo = tcoString; break;
  }
  return c;
}

TDMTefApi::TDMTefApi()
{
  // The window must exist before the events are bound, because the handlers use FStatusTEF without
  // a null check.
  DataModuleCreate();
  KitTEF.DadosAutomacao.SuportaViasDiferenciadas = false;
  KitTEF.DadosAutomacao.AutoAtendimento = false;
  KitTEF.DadosTerminal.Ambiente = ambNaoDefinido;
  KitTEF.DadosTerminal.GravarLogTEF = false;
  // The handlers capture this; the module cannot be copied, so the pointer stays valid as long as
  // KitTEF, its own member.
  KitTEF.QuandoGravarLog = [this](const QString& l, bool& tratado) { KitTEFQuandoGravarLog(l, tratado); };
  KitTEF.QuandoFinalizarOperacao = [this](TKitTEFResp& r) { KitTEFQuandoFinalizarOperacao(r); };
  KitTEF.QuandoEsperarOperacao = [this](TKitTEFAPIOperacaoAPI o, bool& c) { KitTEFQuandoEsperarOperacao(o, c); };
  KitTEF.QuandoExibirMensagem = [this](const QString& t, TKitTEFAPITela tela, int32_t ms) {
    KitTEFQuandoExibirMensagem(t, tela, ms);
  };
  KitTEF.QuandoPerguntarMenu = [this](const QString& t, const QStringList& o, int32_t& i) { KitTEFQuandoPerguntarMenu(t, o, i); };
  KitTEF.QuandoPerguntarCampo = [this](const TKitTEFAPIDefinicaoCampo& d, QString& r, bool& v, bool& c) {
    KitTEFQuandoPerguntarCampo(d, r, v, c);
  };
  KitTEF.QuandoExibirQRCode = [this](const QString& t) { KitTEFQuandoExibirQRCode(t); };
}

TDMTefApi::~TDMTefApi()
{
  DataModuleDestroy();
}

void TDMTefApi::DataModuleCreate()
{
  if (ganchos::CriaTelaEsperaTEF) FStatusTEF = ganchos::CriaTelaEsperaTEF();
  // Covers both an empty hook and a hook that returns null, so FStatusTEF is set until
  // DataModuleDestroy.
  if (!FStatusTEF) FStatusTEF = std::make_unique<TelaEsperaNula>();
  FStatusTEF->SetQRCode({});
  FStatusTEF->SetPodeCancelar(false);
}

void TDMTefApi::DataModuleDestroy()
{
  // From here on the pointer is null, and StatusTEF() and the window methods must not be called.
  FStatusTEF.reset();
}

void TDMTefApi::ExibirCarregando()
{
  // Cancelling is locked and the previous QR code removed before the window appears; the wait
  // event unlocks cancelling later.
  FStatusTEF->SetPodeCancelar(false);
  FStatusTEF->SetQRCode({});
  FStatusTEF->Mostrar();
  FStatusTEF->ProcessarEventos();
}

void TDMTefApi::OcultaCarregando()
{
  FStatusTEF->Ocultar();
}

void TDMTefApi::ExibirMensagens(const QString& operador, const QString& cliente)
{
  FStatusTEF->SetLinhas(operador, cliente);
  FStatusTEF->ProcessarEventos();
}

void TDMTefApi::KitTEFQuandoExibirMensagem(const QString& texto, TKitTEFAPITela tela, int32_t ms)
{
  if (texto.isEmpty()) {
    // An empty text clears both lines. A negative time writes to one line of the wait window and
    // blanks the other; zero or more opens the message window.
    ExibirMensagens({}, {});
  } else if (ms < 0) {
    if (tela == telaCliente)
      ExibirMensagens({}, texto);
    else
      ExibirMensagens(texto, {});
  } else {
    TPedidoExibeMensagemTef p;
    p.Mensagem = texto;
    p.TempoEspera = ms;
    bv::ui::GetPresenter()->MostrarJanela(p);
  }
}

void TDMTefApi::KitTEFQuandoGravarLog(const QString&, bool& Tratado)
{
  Tratado = false;
}

void TDMTefApi::KitTEFQuandoEsperarOperacao(TKitTEFAPIOperacaoAPI, bool& cancelar)
{
  // A cancel is handed over once: the flag is reset as it is reported. Otherwise the first call
  // that finds another status unlocks cancelling, and later calls only check the flag. Keys taken
  // in by ProcessarEventos at the end are seen by the next call.
  if (FStatusTEF->Cancelado()) {
    FStatusTEF->SetCancelado(false);
    cancelar = true;
  } else if (FStatusVenda != stsAguardandoTEF) {
    FStatusTEF->SetPodeCancelar(true);
    FStatusVenda = stsAguardandoTEF;
    FStatusTEF->SetCancelado(false);
  }
  FStatusTEF->ProcessarEventos();
}

void TDMTefApi::KitTEFQuandoExibirQRCode(const QString& texto)
{
  // A status of stsOperacaoTEF is kept; any other becomes stsAguardandoTEF.
  if (FStatusVenda != stsAguardandoTEF && FStatusVenda != stsOperacaoTEF) FStatusVenda = stsAguardandoTEF;
  FStatusTEF->SetQRCode(texto);
}

void TDMTefApi::KitTEFQuandoPerguntarMenu(const QString& titulo, const QStringList& opcoes, int32_t& item)
{
  if (opcoes.isEmpty()) {
    item = -1;
    return;
  }
  // The first option containing ":PIX" in any case is chosen without a window: "1:Credito",
  // "2:Pix" gives item 1, counted from 0.
  for (int i = 0; i < opcoes.size(); ++i)
    if (opcoes[i].toUpper().contains(QStringLiteral(":PIX"))) {
      item = i;
      return;
    }
  TPedidoOpcoesTEF p;
  p.Titulo = titulo;
  p.Opcoes = opcoes;
  // The empty list has already returned, so first() has an element to read.
  p.UsaTeclasDeAtalho = opcoes.first().left(4) == u"1 - ";
  p.ItemSelecionado = item;
  if (!bv::ui::GetPresenter()->MostrarJanela(p)) p.Resultado = TResultadoTef::Cancelar;
  // The component gets the chosen position, -2 for back or -1 for cancel; a window that was not
  // shown counts as cancel.
  item = p.Resultado == TResultadoTef::Ok ? p.ItemSelecionado : p.Resultado == TResultadoTef::Voltar ? -2 : -1;
}

void TDMTefApi::KitTEFQuandoPerguntarCampo(const TKitTEFAPIDefinicaoCampo& d, QString& resposta, bool& validado,
                                     bool& cancelado)
{
  const TCampoTEF c = CampoDaDefinicao(d);
  if (c.RespondidoSemJanela) {
    resposta = c.Resposta;
    validado = false;
    cancelado = false;
    return;
  }
  TPedidoObterCampoTEF p;
  p.Titulo = d.TituloPergunta;
  p.TamanhoMaximo = d.TamanhoMaximo;
  p.TamanhoMinimo = d.TamanhoMinimo;
  p.Resposta = d.ValorInicial;
  // A manager's or shop's password is typed by a person in the window, hidden; never taken from a setting.
  p.Ocultar = d.OcultarDadosDigitados || d.ValidacaoDado == valdSenhaGerente || d.ValidacaoDado == valdSenhaLojista;
  p.Mascara = d.MascaraDeCaptura;
  p.TipoCampo = c.Tipo;
  p.SomenteLeitura = c.SomenteLeitura;
  p.ExibeVoltar = false;
  // Only a shown window closed with OK counts as an answer; resposta is filled even when cancelado
  // is true.
  const bool ok = bv::ui::GetPresenter()->MostrarJanela(p) && p.Resultado == TResultadoTef::Ok;
  cancelado = !ok;
  validado = false;
  resposta = p.Resposta;
}

void TDMTefApi::KitTEFQuandoFinalizarOperacao(TKitTEFResp& resp)
{
  ExibirMensagens(resp.TextoEspecialOperador, {});
  // Failed operations and those with the header "CRT" are not stored or printed by this event.
  if (!resp.Sucesso || resp.Header == u"CRT") return;
  const std::unique_ptr<TRespostaTEF> r = SalvarResposta(resp, {});
  // The operation is done at the TEF client and stored: a receipt that cannot be printed is only told and
  // logged (it is reprinted from the stored answer), never made the operation's failure.
  QString falha;
  for (const QString& via : {r->Imagemcomprovante1avia, r->Imagemcomprovante2avia}) {
    if (via.trimmed().isEmpty()) continue;
    // Each copy has its own try, so a failure of the first still lets the second print. Both
    // failures are logged, but falha keeps the last one for the single message after the loop.
    try {
      TFuncoesUteis::ImprimeTextoComprovanteTEF(via);
    } catch (const std::exception& e) {
      falha = bv::ExceptionMessage(e);
      TFuncoesUteis::RegistraErro(QStringLiteral("TDMTefApi.KitTEFQuandoFinalizarOperacao"),
                                  QStringLiteral("comprovante TEF da resposta %1 (NSU %2) não impresso: %3")
                                      .arg(r->Codrespostatef)
                                      .arg(r->Nsu, falha));
    }
  }
  if (!falha.isEmpty())
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Comprovante TEF não impresso: %1\r\nA operação TEF foi concluída e "
                                                "gravada; o comprovante pode ser reimpresso.")
                                     .arg(falha),
                                 TAPressioneESC);
}

std::unique_ptr<TRespostaTEF> TDMTefApi::SalvarResposta(const TKitTEFResp& resp, const QString& observacao)
{
  // Empty content never counts as a repeat, since two different answers without lines would
  // compare equal.
  if (ultimaGravada_ && !resp.Conteudo.Conteudo().isEmpty() && resp.Conteudo.Conteudo() == ultimoConteudo_ &&
      observacao == ultimaObservacao_)
    return std::make_unique<TRespostaTEF>(*ultimaGravada_);
  auto r = std::make_unique<TRespostaTEF>();
  r->FromKitTEFResp(resp);
  // The observation goes only under receipt copies that have text, so an absent copy stays blank
  // and is skipped when printing.
  if (!observacao.trimmed().isEmpty()) {
    if (!r->Imagemcomprovante1avia.trimmed().isEmpty()) r->Imagemcomprovante1avia += QStringLiteral("\r\n") + observacao;
    if (!r->Imagemcomprovante2avia.trimmed().isEmpty()) r->Imagemcomprovante2avia += QStringLiteral("\r\n") + observacao;
  }
  try {
    bv::EmTransacao(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TDMTefApi")), [&] {
      // The record is saved before its instalments because each of them carries its
      // Codrespostatef.
      TController_RespostaTEF::Salvar(*r);
      for (const TKitTEFRespParcela& p : resp.Parcelas) {
        TParcelasTef parcela;
        parcela.Codrespostatef = r->Codrespostatef;
        parcela.FromKitTEFRespParcela(p);
        TController_ParcelasTef::Salvar(parcela);
      }
    });
  } catch (const std::exception& e) {
    // The caller gets a plain error with the message, whatever failed.
    throw bv::Exception(bv::ExceptionMessage(e));
  }
  // Remembered only after the transaction succeeded: when saving throws, the same answer can be
  // given again and is stored. The record is kept as a copy, so changes the caller makes to its
  // own do not reach it.
  ultimoConteudo_ = resp.Conteudo.Conteudo();
  ultimaObservacao_ = observacao;
  ultimaGravada_ = std::make_unique<TRespostaTEF>(*r);
  return r;
}

} // namespace bv::tef
