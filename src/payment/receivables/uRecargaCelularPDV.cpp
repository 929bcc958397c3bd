#include "payment/receivables/uRecargaCelularPDV.h"

#include "entities/till/Controller.OperadorDeCaixa.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/Controller.RecargaCelular.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"

namespace {

int Inteiro(bv::db::Query& q, const char* campo)
{
  if (!q.Active() || q.IsEmpty()) return 0;
  const bv::db::Field* f = q.FindField(QLatin1String(campo));
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace

void TRecargaCelularPDV::EfetuaRecargaCelular()
{
  try {
    if (!TPDV::CaixaLivre(true)) return;
    if (!DM1 || !DM1->bvTef) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
      return;
    }
    const std::unique_ptr<TRespostaTEF> resposta = DM1->bvTef->RecargaCelular();
    GravaRecargaCelular(resposta.get());
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("EfetuaRecargaCelular"), bv::ExceptionMessage(e));
  }
}

void TRecargaCelularPDV::GravaRecargaCelular(const TRespostaTEF* r)
{
  if (!r || !r->Sucesso) return;
  try {
    TRecargaCelular c;
    c.Codcaixa = Inteiro(DM1->QCaixa, "codcaixa");
    c.Codfuncionario = Inteiro(DM1->QFuncionario, "codfuncionario");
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

    TOperadorDeCaixa m;
    m.CodRespostaTef = r->Codrespostatef;
    m.Codcaixa = c.Codcaixa;
    m.Codfuncionario = c.Codfuncionario;
    m.Datahoraaberutra = bv::Now();
    m.Tipo = QStringLiteral("Recarga");
    m.Valoroperacao = c.Valor;
    m.Motivo = QString();
    if (DM1->CodFuncionarioLiberacao > 0) m.Codfuncionarioliberacao = DM1->CodFuncionarioLiberacao;
    const int movimento = Inteiro(DM1->QCaixa, "codmovimentoacumulado");
    if (movimento > 0) m.Codmovimentoacumulado = movimento;
    TController_OperadorDeCaixa::Salvar(m);
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TRecargaCelularPDV.GravaRecargaCelular"), e,
                              QStringLiteral("Erro ao gravar a recarga"));
  }
}
