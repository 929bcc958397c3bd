/*
 * Sells a mobile top-up through the card-payment client and stores what came of it.
 * EfetuaRecargaCelular obtains the answer and lends it to GravaRecargaCelular, which writes two
 * linked rows: the top-up itself, then the till's cash movement for the same amount. Both carry
 * the card answer's code, so one can be traced from the other.
 */
#include "payment/receivables/uRecargaCelularPDV.h"

#include "entities/till/Controller.OperadorDeCaixa.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/Controller.RecargaCelular.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"

void TRecargaCelularPDV::EfetuaRecargaCelular()
{
  try {
    if (!TPDV::CaixaLivre(true)) return;
    const std::shared_ptr<ibvTefApi> tef = bv::pdv::Estacao().Tef();
    // A till without a card-payment client cannot sell credit, so the command ends here with a
    // message.
    if (!tef) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
      return;
    }
    const std::unique_ptr<TRespostaTEF> resposta = tef->RecargaCelular();
    GravaRecargaCelular(resposta.get());
  } catch (const std::exception&) {
    // Dropped: the card-payment client's own dialogue told the operator, and nothing was sold.
  }
}

void TRecargaCelularPDV::GravaRecargaCelular(const TRespostaTEF* r)
{
  // Null is tested first because the client may hand back no answer at all.
  if (!r || !r->Sucesso) return;
  try {
    bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
    const TCaixa caixa = estacao.Caixa();
    TRecargaCelular c;
    c.Codcaixa = caixa.Codcaixa;
    c.Codfuncionario = estacao.Operador().Codfuncionario;
    c.Id = r->Id;
    c.Documentovinculado = r->Documentovinculado;
    c.Nsu = r->Nsu;
    c.Transacaoaprovada = r->Transacaoaprovada;
    c.Tipotransacao = r->Tipotransacao;
    c.Codigoautorizacaotransacao = r->Codigoautorizacaotransacao;
    c.Datahora = r->Datahoratransacaocomprovante;
    c.Codigooperadoracelular = r->Codigooperadoracelular;
    c.Nomeoperadoracelular = r->Nomeoperadoracelular;
    c.Valor = r->Valorrecargacelular;
    c.Numerotelefone = r->Numerorecargacelular;
    c.Tipopagamento = r->Modalidadepagtodescrita;
    c.Cupomgerencial1 = r->Imagemcomprovante1avia;
    c.Cupomgerencial2 = r->Imagemcomprovante2avia;
    c.CodRespostaTef = r->Codrespostatef;
    TController_RecargaCelular::Salvar(c);

    // Written after the top-up row, from which it takes till, employee and amount, so the two rows
    // agree.
    TOperadorDeCaixa m;
    m.CodRespostaTef = r->Codrespostatef;
    m.Codcaixa = c.Codcaixa;
    m.Codfuncionario = c.Codfuncionario;
    // The movement bears the clock's time, whereas the top-up row bears the receipt's.
    m.Datahoraaberutra = bv::Now();
    m.Tipo = QStringLiteral("Recarga");
    m.Valoroperacao = c.Valor;
    m.Motivo = QString();
    // A releasing employee is recorded only for a code above zero; otherwise the field keeps its
    // default.
    if (const int32_t liberacao = estacao.FuncionarioLiberacao(); liberacao > 0)
      m.Codfuncionarioliberacao = liberacao;
    if (caixa.Codmovimentoacumulado > 0) m.Codmovimentoacumulado = caixa.Codmovimentoacumulado;
    TController_OperadorDeCaixa::Salvar(m);
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TRecargaCelularPDV.GravaRecargaCelular"), e,
                              QStringLiteral("Erro ao gravar a recarga"));
  }
}
