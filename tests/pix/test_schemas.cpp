#include "pix/KitPIXJson.h"
#include "pix/KitPIXSchemasBase.h"
#include "pix/KitPIXSchemasCob.h"
#include "pix/KitPIXSchemasCobR.h"
#include "pix/KitPIXSchemasLocation.h"
#include "pix/KitPIXSchemasPix.h"
#include "pix/KitPIXSchemasRec.h"
#include "pix/KitPIXSchemasRecAtualizacao.h"
#include "pix/KitPIXSchemasRecBase.h"
#include "pix/KitPIXSchemasRecParticipantes.h"
#include "pix/KitPIXSchemasSolicRec.h"
#include "pix/KitPIXSchemasWebhook.h"
#include "pix/KitPIXUtil.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitValidador.h"

#include "support/bvTestFuso.h"
#include "support/bvTestPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <typeinfo>
#include <memory>
#include <utility>
#include <vector>

namespace test_schemas {

using namespace kit::pix;

namespace {

struct Caso {
  const char* nome;
  std::function<std::unique_ptr<TKitPIXSchema>()> cria;
  QString json;
};

template <class T>
std::function<std::unique_ptr<TKitPIXSchema>()> De()
{
  return [] { return std::make_unique<T>(); };
}

// The API's own example bodies (charge, received PIX, refund, list answers, problem), and bodies with
// every member of the schemas, each in the order the schemas write them.
const Caso kCasos[] = {
    {"cob solicitada (API)", De<TKitPIXCobSolicitada>(),
     R"({"calendario":{"expiracao":3600},"devedor":{"cnpj":"12345678000195","nome":"Empresa de Serviços SA"},)"
     R"("valor":{"original":"37.00","modalidadeAlteracao":1},"chave":"7d9f0335-8dcc-4054-9bf9-0dbd61d36906",)"
     R"("solicitacaoPagador":"Serviço realizado.","infoAdicionais":[{"nome":"Campo 1","valor":"Informação Adicional1 do PSP-Recebedor"},)"
     R"({"nome":"Campo 2","valor":"Informação Adicional2 do PSP-Recebedor"}]})"},
    {"cob gerada (API)", De<TKitPIXCobGerada>(),
     R"({"chave":"7d9f0335-8dcc-4054-9bf9-0dbd61d36906","solicitacaoPagador":"Serviço realizado.",)"
     R"("pixCopiaECola":"00020101021226830014BR.GOV.BCB.PIX2561qrcodespix.sejaefi.com.br/v2/41e0badf811a4ce6ad8a80b306821fce5204000053000654040.805802BR5905EFISA6008SAOPAULO62070503***6304D4E9",)"
     R"("calendario":{"criacao":"2020-09-09T20:15:00.358Z","expiracao":3600},)"
     R"("devedor":{"cnpj":"12345678000195","nome":"Empresa de Serviços SA"},)"
     R"("loc":{"id":789,"tipoCob":"cob","location":"pix.example.com/qr/9d36b84fc70b478fb95c12729b90ca25"},)"
     R"("valor":{"original":"37.00"},"txid":"7978c0c97ea847e78e8849634473c1f1",)"
     R"("location":"pix.example.com/qr/9d36b84fc70b478fb95c12729b90ca25","status":"ATIVA"})"},
    {"cob completa com pix e devolução", De<TKitPIXCobCompleta>(),
     R"({"chave":"loja@pix.com.br","calendario":{"criacao":"2020-09-09T20:15:00.358-03:00","expiracao":3600},)"
     R"("valor":{"original":"130.44"},"txid":"655dfdb1a4514b8fbb58254b958913fb","revisao":1,"status":"CONCLUIDA",)"
     R"("pix":[{"endToEndId":"E12345678202009091221abcdef12345","txid":"655dfdb1a4514b8fbb58254b958913fb",)"
     R"("valor":"110.00","horario":"2020-09-09T20:15:00.358Z","infoPagador":"0123456789",)"
     R"("devolucoes":[{"valor":"10.00","id":"123ABC","rtrId":"D12345678202009091000abcde123456",)"
     R"("status":"DEVOLVIDO","horario":{"solicitacao":"2020-09-09T20:15:00.358Z","liquidacao":"2020-09-09T20:15:10.000+01:30"}}]}]})"},
    {"cob revisada", De<TKitPIXCobRevisada>(), R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})"},
    {"cob solicitada com troco", De<TKitPIXCobSolicitada>(),
     R"({"valor":{"original":"10.00","retirada":{"troco":{"valor":"2.00","modalidadeAlteracao":1,)"
     R"("modalidadeAgente":"AGTOT","prestadorDoServicoDeSaque":"00000042"}}}})"},
    {"cob solicitada com saque", De<TKitPIXCobSolicitada>(),
     R"({"valor":{"original":"0.00","retirada":{"saque":{"valor":"50.00","modalidadeAlteracao":0,)"
     R"("modalidadeAgente":"AGTEC","prestadorDoServicoDeSaque":"12345678"}}}})"},
    {"cobs consultadas (API)", De<TKitPIXCobsConsultadas>(),
     R"({"parametros":{"inicio":"2020-04-01T00:00:00.000Z","fim":"2020-04-02T10:00:00.000Z","locationPresente":false,"status":"",)"
     R"("paginacao":{"itensPorPagina":100,"paginaAtual":0,"quantidadeDePaginas":1,"quantidadeTotalDeItens":1}},)"
     R"("cobs":[{"chave":"40a0932d-1918-4eee-845d-35a2da1690dc","txid":"fc9a4366ff3d4964b5dbc6c91a8722d3","status":"ATIVA"}]})"},
    {"parâmetros de cobranças com todos os membros", De<TKitPIXParametrosConsultaCob>(),
     R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-02T10:00:00.000Z","cpf":"12345678909",)"
     R"("cnpj":"11222333000181","locationPresente":true,"status":"ATIVA","paginacao":{"itensPorPagina":10,)"
     R"("paginaAtual":2,"quantidadeDePaginas":3,"quantidadeTotalDeItens":25}}})"},
    {"calendário de cobrança com os quatro membros",
     [] { return std::unique_ptr<TKitPIXSchema>(std::make_unique<TKitPIXCalendarioCobR>(QStringLiteral("calendario"))); },
     R"({"calendario":{"criacao":"2020-09-09T20:15:00.358-03:00","apresentacao":"2020-09-09T20:16:00.000Z",)"
     R"("dataDeVencimento":"2020-09-20","expiracao":3600}})"},
    {"calendário de recorrência com os quatro membros", De<TKitPIXCalendarioRec>(),
     R"({"calendario":{"periodicidade":"MENSAL","dataInicial":"2024-05-01","dataFinal":"2025-05-01",)"
     R"("dataExpiracaoSolicitacao":"2024-04-25T00:00:00.000Z"}})"},
    {"webhook com os três membros", De<TKitPIXWebhook>(),
     R"({"webhookUrl":"https://loja.example/pix","chave":"loja@pix.com.br","criacao":"2024-05-01T10:20:30.400Z"})"},
    {"webhooks consultados", De<TKitPIXWebhookConsultados>(),
     R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-31T23:59:59.000Z","paginacao":{"itensPorPagina":100,)"
     R"("paginaAtual":0,"quantidadeDePaginas":1,"quantidadeTotalDeItens":2}},"webhooks":[{"webhookUrl":"https://loja.example/pix",)"
     R"("chave":"loja@pix.com.br","criacao":"2024-05-01T10:20:30.400Z"},{"webhookUrl":"https://loja.example/outra",)"
     R"("chave":"+5511912345678","criacao":"2024-05-02T08:00:00.000Z"}]})"},
    {"devedor com os nove membros", De<TKitPIXDadosDevedor>(),
     R"({"devedor":{"cnpj":"11222333000181","cpf":"12345678909","nome":"Ana","nomeFantasia":"Loja da Ana",)"
     R"("email":"ana@loja.com.br","logradouro":"Rua Um, 10","cidade":"Curitiba","cep":"80010000","uf":"PR"}})"},
    {"pix recebido com duas devoluções", De<TKitPIX>(),
     R"({"endToEndId":"E12345678202009091221abcdef12345","valor":"50.00","horario":"2020-09-09T20:15:00.358Z",)"
     R"("infoPagador":"","devolucoes":[{"valor":"5.00","id":"D2","status":"DEVOLVIDO",)"
     R"("horario":{"solicitacao":"2020-09-10T10:00:00.000Z","liquidacao":"2020-09-10T10:00:05.000Z"}},)"
     R"({"valor":"7.00","id":"D1","status":"EM_PROCESSAMENTO",)"
     R"("horario":{"solicitacao":"2020-09-11T10:00:00.000-03:00","liquidacao":"2020-09-11T10:00:09.000-03:00"}}]})"},
    {"pix recebido com os sete componentes", De<TKitPIX>(),
     R"({"endToEndId":"E12345678202009091221kkkkkkkkkkk","txid":"cd1fe328c875481285a6f233ae41b662","valor":"100.00",)"
     R"("componentesValor":{"original":{"valor":"90.00"},"saque":{"valor":"10.00","modalidadeAlteracao":0,)"
     R"("modalidadeAgente":"AGTEC","prestadorDeServicoDeSaque":"12345678"},"troco":{"valor":"2.00","modalidadeAlteracao":1,)"
     R"("modalidadeAgente":"AGPSS","prestadorDeServicoDeSaque":"00000042"},"juros":{"valor":"1.50"},"multa":{"valor":"2.50"},)"
     R"("abatimento":{"valor":"3.50"},"desconto":{"valor":"4.50"}},)"
     R"("chave":"+5511912345678","horario":"2020-09-10T13:03:33.902-03:00","infoPagador":"Reforma da casa"})"},
    {"pix consultados (API)", De<TKitPIXConsultados>(),
     R"({"parametros":{"inicio":"2020-04-01T00:00:00.000Z","fim":"2020-04-01T23:59:59.000Z","txIdPresente":false,)"
     R"("devolucaoPresente":true,"cpf":"12345678909","paginacao":{"itensPorPagina":100,"paginaAtual":0,)"
     R"("quantidadeDePaginas":1,"quantidadeTotalDeItens":1}},"pix":[{"endToEndId":"E12345678202009091221abcdef12345",)"
     R"("valor":"110.00","horario":"2020-09-09T20:15:00.358Z","infoPagador":""}]})"},
    {"devolução solicitada (API)", De<TKitPIXDevolucaoSolicitada>(), R"({"descricao":"Devolucao da Venda","natureza":"ORIGINAL","valor":"7.89"})"},
    {"devolução (API)", De<TKitPIXDevolucao>(),
     R"({"valor":"7.89","id":"123456","rtrId":"Dxxxxxxxx202009091221kkkkkkkkkkk","status":"EM_PROCESSAMENTO",)"
     R"("horario":{"solicitacao":"2020-09-11T15:25:59.411Z","liquidacao":""}})"},
    {"devolução com todos os membros", De<TKitPIXDevolucao>(),
     R"({"descricao":"Troca","natureza":"RETIRADA","valor":"2.00","id":"D9","motivo":"engano","rtrId":"D1234",)"
     R"("status":"NAO_REALIZADO","horario":{"solicitacao":"2020-09-11T15:25:59.411Z","liquidacao":"2020-09-11T15:26:00.000Z"}})"},
    {"pix consultados por cpf e cnpj", De<TKitPIXConsultados>(),
     R"({"parametros":{"inicio":"2020-04-01T00:00:00.000Z","fim":"2020-04-01T23:59:59.000Z","txid":"T1",)"
     R"("txIdPresente":true,"devolucaoPresente":false,"cpf":"12345678909","cnpj":"11222333000181"}})"},
    {"problema (API)", De<TKitPIXProblema>(),
     R"({"type":"https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida","title":"Cobrança inválida.","status":400,)"
     R"("detail":"A requisição que busca alterar ou criar uma cobrança para pagamento imediato não respeita o schema ou está semanticamente errada.",)"
     R"("violacoes":[{"razao":"O objeto cob.devedor não respeita o schema.","propriedade":"cob.devedor"},{}]})"},
    {"recorrência", De<TKitPIXRecBase>(),
     R"({"idRec":"RR1234567820240115abcdefghijk","status":"APROVADA","politicaRetentativa":"PERMITE_3R_7D",)"
     R"("valor":{"valorRec":"35.50"},"dadosQR":{"jornada":"JORNADA_2","pixCopiaECola":"000201..."},)"
     R"("vinculo":{"contrato":"63100862","objeto":"Serviço de Streamming de Música.","devedor":{"cpf":"45164632481","nome":"Fulano de Tal","codMun":"3550308"}},)"
     R"("pagador":{"cpf":"45164632481","codMun":"3550308","ispbParticipante":"12345678"},)"
     R"("recebedor":{"cnpj":"12345678000195","nome":"Empresa","convenio":"1234"},"ativacao":{"tipoJornada":"JORNADA_3","dadosJornada":{"txid":"abc"}},)"
     R"("calendario":{"periodicidade":"MENSAL","dataInicial":"2024-04-01","dataFinal":"2025-04-01"},)"
     R"("encerramento":{"rejeicao":{"codigo":"AP13","descricao":"x"}},)"
     R"("atualizacao":[{"status":"CRIADA","data":"2023-12-01T15:00:00.000Z"}]})"},
    {"cobrança recorrente com os catorze membros", De<TKitPIXCobRCompleta>(),
     R"({"idRec":"RR1234567820240115abcdefghijk","txid":"7978c0c97ea847e78e8849634473c1f1",)"
     R"("politicaRetentativa":"PERMITE_3R_7D","status":"CONCLUIDA","infoAdicional":"Mensalidade","ajusteDiaUtil":false,)"
     R"("devedor":{"cnpj":"12345678000195","nome":"Empresa"},"recebedor":{"cnpj":"11222333000181","nome":"Loja"},)"
     R"("calendario":{"dataDeVencimento":"2024-05-10"},"valor":{"original":"89.90"},)"
     R"("encerramento":{"rejeicao":{"codigo":"AP13","descricao":"x"}},)"
     R"("atualizacao":[{"status":"CRIADA","data":"2024-05-01T10:00:00.000Z"},{"status":"CONCLUIDA","data":"2024-05-10T12:00:00.000Z"}],)"
     R"("tentativas":[{"endToEndId":"E12345678202405101200abcdef12345","tipo":"AGND","status":"PAGA",)"
     R"("dataLiquidacao":"2024-05-10","rejeicao":{"codigo":"AP14","descricao":"y"},)"
     R"("atualizacao":[{"status":"SOLICITADA","data":"2024-05-09T08:00:00.000Z"}]}],)"
     R"("pix":[{"endToEndId":"E12345678202405101200abcdef12345","valor":"89.90","horario":"2024-05-10T12:00:00.000Z","infoPagador":""}]})"},
    {"revisão de cobrança recorrente com os mesmos membros", De<TKitPIXCobRRevisada>(),
     R"({"idRec":"RR1234567820240115abcdefghijk","txid":"7978c0c97ea847e78e8849634473c1f1",)"
     R"("politicaRetentativa":"PERMITE_3R_7D","status":"CONCLUIDA","infoAdicional":"Mensalidade","ajusteDiaUtil":false,)"
     R"("devedor":{"cnpj":"12345678000195","nome":"Empresa"},"recebedor":{"cnpj":"11222333000181","nome":"Loja"},)"
     R"("calendario":{"dataDeVencimento":"2024-05-10"},"valor":{"original":"89.90"},)"
     R"("encerramento":{"rejeicao":{"codigo":"AP13","descricao":"x"}},)"
     R"("atualizacao":[{"status":"CRIADA","data":"2024-05-01T10:00:00.000Z"},{"status":"CONCLUIDA","data":"2024-05-10T12:00:00.000Z"}],)"
     R"("tentativas":[{"endToEndId":"E12345678202405101200abcdef12345","tipo":"AGND","status":"PAGA",)"
     R"("dataLiquidacao":"2024-05-10","rejeicao":{"codigo":"AP14","descricao":"y"},)"
     R"("atualizacao":[{"status":"SOLICITADA","data":"2024-05-09T08:00:00.000Z"}]}],)"
     R"("pix":[{"endToEndId":"E12345678202405101200abcdef12345","valor":"89.90","horario":"2024-05-10T12:00:00.000Z","infoPagador":""}]})"},
    {"cobranças recorrentes com os oito parâmetros", De<TKitPIXCobsRConsultadas>(),
     R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-31T23:59:59.000Z","idRec":"R1",)"
     R"("cpf":"12345678909","cnpj":"11222333000181","status":"EXPIRADA","recebedor":{"convenio":"C1"},)"
     R"("paginacao":{"itensPorPagina":10,"paginaAtual":0,"quantidadeDePaginas":1,"quantidadeTotalDeItens":1}},)"
     R"("cobsr":[{"txid":"T1","ajusteDiaUtil":true}]})"},
    {"location de recorrência com os sete campos", De<TKitPIXRecLocation>(),
     R"({"id":15,"tipoCob":"cobr","criacao":"2023-12-26T17:08:38.500-03:00","txid":"T1",)"
     R"("location":"pix.example.com/qr/v2/rec/9d36","idRec":"RR1234567820240115abcdefghijk"})"},
    {"recorrência com valor mínimo, rejeição e cancelamento", De<TKitPIXRecBase>(),
     R"({"idRec":"RN1234567820240115abcdefghijk","status":"CANCELADA","valor":{"valorRec":"35.50","valorMinimoRecebedor":"10.00"},)"
     R"("ativacao":{"tipoJornada":"JORNADA_4","dadosJornada":{"txid":"abc"}},)"
     R"("encerramento":{"rejeicao":{"codigo":"AP14","descricao":"r"},"cancelamento":{"codigo":"SLDB","descricao":"c","solicitante":"USUARIO_RECEBEDOR"}},)"
     R"("atualizacao":[{"status":"CRIADA","data":"2023-12-01T15:00:00.000Z"},{"status":"CANCELADA","data":"2023-12-02T15:00:00.250Z"}]})"},
    {"solicitação de recorrência com os sete membros", De<TKitPIXSolicitacaoRecCompleta>(),
     R"({"idRec":"RR1234567820240115abcdefghijk","idSolicRec":"SC1234567820240115abcdefghijk","status":"RECEBIDA",)"
     R"("atualizacoes":[{"status":"CRIADA","data":"2024-01-02T03:04:05.000Z"}],)"
     R"("calendario":{"dataExpiracaoSolicitacao":"2024-04-25T00:00:00.000Z"},)"
     R"("destinatario":{"cpf":"12345678909","ispbParticipante":"12345678","agencia":"0001","conta":"123456"},)"
     R"("recPayload":{"idRec":"RR1234567820240115abcdefghijk","politicaRetentativa":"NAO_PERMITE","valor":{"valorRec":"35.50"}}})"},
    {"locations de recorrência", De<TKitPIXRecLocConsultadas>(),
     R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-02T00:00:00.000Z","idRecPresente":true,)"
     R"("recebedor":{"convenio":"1"},"paginacao":{"itensPorPagina":10,"paginaAtual":0,"quantidadeDePaginas":1,"quantidadeTotalDeItens":1}},)"
     R"("loc":[{"id":12,"criacao":"2023-12-26T17:08:38.000Z","location":"pix.example.com/qr/v2/rec/9d36","idRec":"RR1234567820240115abcdefghijk"}]})"},
    // Schemas that hold nothing but a nested one are not empty.
    {"locations de recorrência sem os parâmetros", De<TKitPIXRecLocConsultadas>(), R"({"loc":[{"id":12}]})"},
    {"recorrências sem os parâmetros", De<TKitPIXRecsConsultadas>(), R"({"recs":[{"idRec":"RR1"}]})"},
    {"webhooks consultados sem os parâmetros", De<TKitPIXWebhookConsultados>(),
     R"({"webhooks":[{"webhookUrl":"https://loja.example/pix"}]})"},
    {"webhooks consultados só com a paginação", De<TKitPIXWebhookConsultados>(),
     R"({"parametros":{"inicio":"1899-12-30T00:00:00.000Z","fim":"1899-12-30T00:00:00.000Z","paginacao":{"itensPorPagina":10,)"
     R"("paginaAtual":0,"quantidadeDePaginas":0,"quantidadeTotalDeItens":0}}})"},
    {"pix recebido só com devoluções", De<TKitPIX>(),
     R"({"endToEndId":"","valor":"0.00","horario":"","infoPagador":"","devolucoes":[{"valor":"5.00","id":"D2"}]})"},
    {"pix recebido com uma devolução só com os horários", De<TKitPIX>(),
     R"({"endToEndId":"","valor":"0.00","horario":"","infoPagador":"","devolucoes":[{"horario":)"
     R"({"solicitacao":"2020-09-10T10:00:00.000Z","liquidacao":""}}]})"},
    {"tentativa só com a rejeição e o histórico", De<TKitPIXCobRTentativa>(),
     R"({"rejeicao":{"codigo":"AP14","descricao":"y"},"atualizacao":[{"status":"SOLICITADA","data":"2024-05-09T08:00:00.000Z"}]})"},
};

} // namespace

TEST(Schemas, JsonIdaEVoltaIgual)
{
  for (const Caso& c : kCasos) {
    auto s = c.cria();
    s->SetAsJSON(c.json);
    const QString escrito = s->AsJSON();
    EXPECT_EQ(escrito, c.json) << c.nome;
    auto t = c.cria();
    t->SetAsJSON(escrito);
    EXPECT_EQ(t->AsJSON(), escrito) << c.nome;
    // Cleared, it writes what a new one writes.
    t->Clear();
    EXPECT_EQ(t->AsJSON(), c.cria()->AsJSON()) << c.nome << " cleared";
  }
}

// Every example body read again with its numbers and texts replaced by extreme values, cut short and
// with bytes flipped: each reading either succeeds or raises the component's error. The sanitizers
// stop the binary on any undefined behaviour (a double beyond the 64-bit range made an integer, say).
TEST(Schemas, RespostasDeformadasDoProvedor)
{
  static const char* const extremos[] = {
      "2E92", "1e400", "-1e400", "1e-400", "NaN", "Infinity", "9223372036854775807", "9223372036854775808",
      "-9223372036854775809", "18446744073709551616", "-0", "0.5e19", "100000000000000000000000000",
      "\"2E92\"", "\"NaN\"", "\"99999999999999999999\"", "\"\"", "true", "null", "{}", "[]", "\"\\u0000\"",
      "\"2020-13-45T99:99:99Z\"", "\"\xed\xa0\x80\"",
  };
  // The start of every member value: a number, a text, a Boolean or null after ":" or in an array.
  static const QRegularExpression valor(
      QStringLiteral(R"((?<=[:\[,])(-?[0-9][0-9.eE+-]*|"(?:[^"\\]|\\.)*"|true|false|null))"));
  uint32_t semente = 12345; // a fixed generator: the same bodies on every run
  const auto proximo = [&semente] {
    semente = semente * 1103515245u + 12345u;
    return semente >> 8;
  };
  int lidos = 0, recusados = 0;
  const auto le = [&](const Caso& c, const QString& json) {
    auto s = c.cria();
    try {
      s->SetAsJSON(json);
      (void)s->AsJSON();
      ++lidos;
    } catch (const bv::Exception&) {
      ++recusados;
    }
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nome);
    for (auto it = valor.globalMatch(c.json); it.hasNext();) {
      const auto m = it.next();
      for (const char* e : extremos) {
        QString json = c.json;
        le(c, json.replace(m.capturedStart(), m.capturedLength(), QString::fromUtf8(e)));
      }
    }
    for (int i = 1; i <= 16; ++i) le(c, c.json.left(c.json.size() * i / 17));
    for (int i = 0; i < 64; ++i) {
      QString json = c.json;
      json[qsizetype(proximo() % uint32_t(json.size()))] = QChar(char16_t(proximo() % 128));
      le(c, json);
    }
  }
  EXPECT_GT(lidos, 0);
  EXPECT_GT(recusados, 0) << "the extreme numbers are refused, not read as integers";
}

TEST(Schemas, InteirosForaDoIntervaloRecusados)
{
  const struct {
    const char* numero;
    bool aceito;
    int64_t valor;
  } casos[] = {
      {"3600", true, 3600},       {"3.6e3", true, 3600},      {"-12.9", true, -12},
      {"2E92", false, 0},         {"1e400", false, 0},        {"-1e400", false, 0},
      {"9.3e18", false, 0},       {"-9.3e18", false, 0},      {"9.2e18", true, 9200000000000000000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    // Refused by the reader (beyond a double) or by the integer read (beyond 64 bits).
    const auto le = [&c] {
      return TKitJson::LeObjeto(QStringLiteral(R"({"expires_in":%1})").arg(QLatin1String(c.numero)))
          .Inteiro(QStringLiteral("expires_in"));
    };
    if (c.aceito)
      EXPECT_EQ(le(), c.valor);
    else
      EXPECT_THROW(le(), EKitPixException);
  }
}

// The plain texts read straight to the tree and the others through the reader give the same trees; a
// fault is refused with the reader's own reason.
TEST(Schemas, JsonLidoAoMesmoObjetoPorQualquerCaminho)
{
  const QString fundo = QString(40, QLatin1Char('[')) + QLatin1Char('7') + QString(40, QLatin1Char(']'));
  const struct {
    QString json, compacto;
  } casos[] = {
      {R"({})", R"({})"},
      {" \r\n\t{ \"a\" : 1 , \"b\" : [ true , false , null , -0 , 0 , -17 , [ ] , { } ] , \"c\" : { } } \n",
       R"({"a":1,"b":[true,false,null,0,0,-17,[],{}],"c":{}})"},
      {R"({"a":1,"a":"x","":"vazio"})", R"({"a":1,"a":"x","":"vazio"})"},
      {R"({"n":123456789012345678,"m":-123456789012345678})", R"({"n":123456789012345678,"m":-123456789012345678})"},
      {R"({"n":1234567890123456789,"m":-9223372036854775808})", R"({"n":1234567890123456789,"m":-9223372036854775808})"},
      {QString::fromUtf8("{\"t\":\"ação ✓ 😀\"}"), QString::fromUtf8("{\"t\":\"ação ✓ 😀\"}")},
      {R"({"t":"\u0041B","r":1.5,"e":2E2})", R"({"t":"AB","r":1.5,"e":200})"},
      {QStringLiteral(R"({"f":%1})").arg(fundo), QStringLiteral(R"({"f":%1})").arg(fundo)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.json.toStdString());
    EXPECT_EQ(TKitJson::LeObjeto(c.json).Compacto(), c.compacto);
  }
  const TKitJson o = TKitJson::LeObjeto(R"({"a":1,"a":"x"})");
  EXPECT_EQ(o.Texto(QStringLiteral("a")), QStringLiteral("1")); // the first of a repeated name

  const struct {
    const char* json;
    const char* motivo;
  } recusados[] = {
      {R"({"a":01})", "JSON inválido: Número com zero à esquerda na posição 7"},
      {R"({"a":1,})", nullptr},
      {R"({"a":1} x)", nullptr},
      {R"({"a":tru})", nullptr},
      {R"({"a":-})", nullptr},
      {R"({"a":"x)", nullptr},
      {"{\"a\":\"x\ty\"}", nullptr},
      {R"([1])", nullptr},
      {R"({"a" 1})", nullptr},
      {"", nullptr},
  };
  for (const auto& r : recusados) {
    SCOPED_TRACE(r.json);
    try {
      (void)TKitJson::LeObjeto(QString::fromUtf8(r.json));
      ADD_FAILURE() << "read";
    } catch (const EKitPixException& e) {
      if (r.motivo) EXPECT_EQ(e.Message(), QString::fromUtf8(r.motivo));
    }
  }
}

TEST(Schemas, DatasComOFusoQueAHoraTem)
{
  TKitPIXCalendarioCobGerada cal(QStringLiteral("calendario"));
  TKitJson o = TKitJson::LeObjeto(R"({"calendario":{"criacao":"2020-09-09T20:15:00-03:00"}})");
  cal.ReadFromJSon(o);
  EXPECT_EQ(cal.criacao_Bias, 180);
  EXPECT_EQ(cal.AsJSON(), QStringLiteral(R"({"calendario":{"criacao":"2020-09-09T20:15:00.000-03:00"}})"));
  cal.SetAsJSON(R"({"calendario":{"criacao":"2020-09-09T20:15:00.5Z"}})");
  EXPECT_EQ(cal.criacao_Bias, 0);
  EXPECT_EQ(cal.AsJSON(), QStringLiteral(R"({"calendario":{"criacao":"2020-09-09T20:15:00.500Z"}})"));
  // A plus sign is a zone east of UTC: a negative bias, written back as it came.
  cal.SetAsJSON(R"({"calendario":{"criacao":"2020-09-09T20:15:00+01:30"}})");
  EXPECT_EQ(cal.criacao_Bias, -90);
  EXPECT_EQ(cal.AsJSON(), QStringLiteral(R"({"calendario":{"criacao":"2020-09-09T20:15:00.000+01:30"}})"));

  // A time without a zone takes the offset the machine's zone has at that time.
  int bias = 99;
  const TDateTime dt = PIXLeDataHora(QStringLiteral("2024-01-15T10:00:00"), &bias);
  EXPECT_EQ(bias, PIXBiasLocal(dt));
  EXPECT_EQ(PIXDataHoraZonada(dt, -90), QStringLiteral("2024-01-15T10:00:00.000+01:30"));
  EXPECT_THROW(PIXLeDataHora(QStringLiteral("2024-13-01")), bv::EConvertError);
  // Digits of other scripts are no digits in a date.
  EXPECT_THROW(PIXLeDataHora(QString::fromUtf8("\u0662\u0660\u0662\u0664-01-15")), bv::EConvertError);
  EXPECT_THROW(PIXLeDataHora(QString::fromUtf8("2024-01-15T1\u0660:00:00")), bv::EConvertError);
}

// On a machine west of UTC: a "Z" time is offset 0, written back in Z, and only a time without a zone takes
// the machine's offset.
TEST(Schemas, AZuluTimeIsOffsetZeroWhateverTheMachinesZone)
{
  const bvtest::Fuso fuso("America/Sao_Paulo");
  for (const auto& [texto, esperado] : std::vector<std::pair<const char*, int>>{
           {"2024-01-15T10:00:00Z", 0}, {"2024-01-15T10:00:00.250Z", 0}, {"2024-01-15T10:00:00", 180}}) {
    SCOPED_TRACE(texto);
    int bias = 99;
    PIXLeDataHora(QString::fromLatin1(texto), &bias);
    EXPECT_EQ(bias, esperado);
  }
  TKitPIXCalendarioCobGerada cal(QStringLiteral("calendario"));
  cal.SetAsJSON(R"({"calendario":{"criacao":"2020-09-09T20:15:00Z"}})");
  EXPECT_EQ(cal.AsJSON(), QStringLiteral(R"({"calendario":{"criacao":"2020-09-09T20:15:00.000Z"}})"));
}

TEST(Schemas, RegrasDeEscrita)
{
  TKitPIXProblema p;
  EXPECT_EQ(p.AsJSON(), QStringLiteral("{}"));
  p.detail = QStringLiteral("x");
  EXPECT_EQ(p.AsJSON(), QStringLiteral(R"({"type":"","title":"","status":0,"detail":"x"})"));

  TKitPIXCobSolicitada cob;
  cob.Setchave(QStringLiteral("loja@pix.com.br"));
  cob.calendario.expiracao = 3600;
  cob.valor.original = Currency(25);
  EXPECT_EQ(cob.AsJSON(), QStringLiteral(R"({"calendario":{"expiracao":3600},"valor":{"original":"25.00"},"chave":"loja@pix.com.br"})"));
  try {
    cob.Setchave(QStringLiteral("não é chave"));
    ADD_FAILURE() << "no exception";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Chave Inválida: não é chave"));
  }
  EXPECT_EQ(cob.chave(), QStringLiteral("loja@pix.com.br"));

  for (int i = 0; i < 50; ++i) cob.infoAdicionais.New().Setnome(QStringLiteral("n%1").arg(i));
  EXPECT_THROW(cob.infoAdicionais.New(), EKitPixException);
  EXPECT_NE(cob.infoAdicionais.Find(QStringLiteral("N7")), nullptr);
  EXPECT_EQ(cob.infoAdicionais.Find(QStringLiteral("N7")), &cob.infoAdicionais.Items(7));
  EXPECT_EQ(cob.infoAdicionais.Find(QStringLiteral("n50")), nullptr);
  {
    // An answer with a 51st item is refused while it is read.
    QStringList itens;
    for (int i = 0; i < 51; ++i) itens << QStringLiteral(R"({"nome":"n%1","valor":"v"})").arg(i);
    TKitPIXCobGerada gerada;
    try {
      gerada.SetAsJSON(QStringLiteral(R"({"infoAdicionais":[%1]})").arg(itens.join(u',')));
      ADD_FAILURE() << "no exception";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Limite de infoAdicionais atingido (50)"));
    }
  }

  // A free-form field's name trimmed and cut at 50, its value cut at 200 as it is; the payer's request cut at
  // 140; texts read from an answer kept whole.
  TKitPIXInfoAdicional info;
  info.Setnome(QStringLiteral("  ") + QString(60, QLatin1Char('n')) + QStringLiteral("  "));
  EXPECT_EQ(info.nome(), QString(50, QLatin1Char('n')));
  const QString valor = QStringLiteral(" ") + QString(250, QLatin1Char('v'));
  info.Setvalor(valor);
  EXPECT_EQ(info.valor(), valor.left(200));
  TKitPIXCobSolicitada pedido;
  pedido.SetsolicitacaoPagador(QString(150, QLatin1Char('s')));
  EXPECT_EQ(pedido.solicitacaoPagador(), QString(140, QLatin1Char('s')));
  TKitPIXCobGerada lida;
  lida.SetAsJSON(QStringLiteral(R"({"solicitacaoPagador":"%1","infoAdicionais":[{"nome":"%2","valor":"v"}]})")
                     .arg(QString(150, QLatin1Char('s')), QString(60, QLatin1Char('n'))));
  EXPECT_EQ(lida.solicitacaoPagador().size(), 150);
  ASSERT_EQ(lida.infoAdicionais.Count(), 1);
  EXPECT_EQ(lida.infoAdicionais.Items(0).nome().size(), 60);

  cob.valor.retirada.saque.modalidadeAgente = TKitPIXModalidadeAgente::maAGTEC;
  cob.valor.retirada.troco.modalidadeAgente = TKitPIXModalidadeAgente::maAGTOT;
  EXPECT_TRUE(cob.AsJSON().contains(R"("retirada":{"saque":{"modalidadeAlteracao":0,"modalidadeAgente":"AGTEC"}})"));
  cob.valor.retirada.saque.Clear();
  EXPECT_TRUE(cob.AsJSON().contains(R"("retirada":{"troco":{"modalidadeAlteracao":0,"modalidadeAgente":"AGTOT"}})"))
      << "change alone when no withdrawal";
  // An answer holding both is read whole.
  TKitPIXCobGerada ambos;
  ambos.SetAsJSON(QStringLiteral(
      R"({"valor":{"original":"10.00","retirada":{"saque":{"valor":"5.00","modalidadeAgente":"AGTEC"},)"
      R"("troco":{"valor":"2.00","modalidadeAgente":"AGTOT"}}}})"));
  EXPECT_EQ(ambos.valor.retirada.saque.valor, Currency(5));
  EXPECT_EQ(ambos.valor.retirada.troco.valor, Currency(2));

  TKitPIXDevedor d;
  d.Setcpf(QStringLiteral("123.456.789-09"));
  EXPECT_EQ(d.cpf(), QStringLiteral("12345678909"));
  EXPECT_THROW(d.Setcpf(QStringLiteral("123.456.789-00")), EKitPixException);
  EXPECT_EQ(d.cpf(), QStringLiteral("12345678909"));
  d.Setcep(QStringLiteral("80010"));
  EXPECT_EQ(d.cep(), QStringLiteral("00080010"));

  TKitPIX pix;
  pix.SetIsBacen(true);
  pix.Settxid(QStringLiteral("***"));
  EXPECT_TRUE(pix.txid().isEmpty());
  EXPECT_THROW(pix.Settxid(QString(20, 'a')), EKitPixException);
  EXPECT_TRUE(pix.txid().isEmpty());
  TKitPIX livre; // outside the Central Bank's rules the same txid is kept
  livre.Settxid(QString(20, 'a'));
  EXPECT_EQ(livre.txid(), QString(20, 'a'));
  // A created charge's txid is trimmed and, in Central Bank mode, refused below 26 characters with the old
  // value kept; its revision never goes below 0.
  TKitPIXCobGerada criada;
  criada.SetIsBacen(true);
  criada.SettxId(QStringLiteral(" ") + QString(26, 'T') + QStringLiteral(" "));
  EXPECT_EQ(criada.txId(), QString(26, 'T'));
  try {
    criada.SettxId(QString(25, 'T'));
    ADD_FAILURE() << "a short txid taken";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Chave TxId inferior a 26 Caracteres"));
  }
  EXPECT_EQ(criada.txId(), QString(26, 'T'));
  criada.Setrevisao(-3);
  EXPECT_EQ(criada.revisao(), 0);
  criada.Setrevisao(2);
  EXPECT_EQ(criada.revisao(), 2);
  EXPECT_THROW(pix.SetendToEndId(QString(31, 'E')), EKitPixException);

  TKitPIXRecParticipante r(QStringLiteral("pagador"));
  EXPECT_THROW(r.Setcpf(QString(10, '1')), EKitPixException);
  r.Setnome(QString(150, 'n'));
  EXPECT_EQ(r.nome().size(), 140);

  EXPECT_EQ(StringToPIXStatusCobranca(QStringLiteral("  concluida ")), TKitPIXStatusCobranca::stcCONCLUIDA);
  EXPECT_EQ(StringToPIXStatusCobranca(QStringLiteral("PAGA")), TKitPIXStatusCobranca::stcNENHUM);
  EXPECT_EQ(PIXTipoCobrancaToString(TKitPIXTipoCobranca::tcoCobR), QStringLiteral("cobr"));
  EXPECT_EQ(StringToPIXTipoCobranca(QStringLiteral("COBV")), TKitPIXTipoCobranca::tcoCobV);

  TKitPIXSchema base;
  try {
    base.Clear();
    ADD_FAILURE();
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Método Clear não implementado para Classe TKitPIXSchema"));
  }
  // The base is never empty, so writing it reaches the member writing that it leaves to its schemas, which
  // raises under its own name as the member reading does.
  EXPECT_FALSE(base.IsEmpty());
  const TKitJson vazio = TKitJson::Objeto();
  const std::pair<const char*, std::function<void()>> deixadas[] = {
      {"DoWriteToJSon", [&] { (void)base.AsJSON(); }},
      {"DoReadFromJSon", [&] { base.DoReadFromJSon(vazio); }},
  };
  for (const auto& [operacao, chama] : deixadas) {
    try {
      chama();
      ADD_FAILURE() << operacao;
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Método %1 não implementado para Classe TKitPIXSchema").arg(QLatin1String(operacao)));
    }
  }
  EXPECT_THROW(cob.SetAsJSON(QStringLiteral("[1]")), EKitPixException);
  EXPECT_TRUE(cob.IsEmpty());
}

TEST(Schemas, CasosDeLeituraEEscrita)
{
  // Two schemas with the same object name write into one member object.
  TKitJson o = TKitJson::Objeto();
  TKitPIXValor a(QStringLiteral("grupo")), b(QStringLiteral("grupo"));
  a.valor = Currency(1);
  b.valor = Currency(2);
  a.WriteToJSon(o);
  TKitPIXDevolucaoSolicitada d(QStringLiteral("grupo"));
  d.Setdescricao(QStringLiteral("x"));
  d.WriteToJSon(o);
  EXPECT_EQ(o.Compacto(), QStringLiteral(R"({"grupo":{"valor":"1.00","descricao":"x"}})"));

  TKitPIXProblema p;
  p.SetAsJSON(R"({"title":"T","status":404,"detail":"D"})");
  EXPECT_EQ(p.AsJSON(), QStringLiteral(R"({"type":"","title":"T","status":404,"detail":"D"})"));

  TKitPIX pix;
  pix.SetAsJSON(R"({"endToEndId":"E1","valor":"5","componentesValor":{"original":7.5,"saque":{"modalidadeAgente":"AGTEC"}}})");
  EXPECT_EQ(pix.componentesValor.original.valor, Currency(7.5));
  EXPECT_EQ(pix.componentesValor.saque.valor, Currency()) << "missing valor reads 0";
  EXPECT_EQ(pix.componentesValor.saque.prestadorDoServicoDeSaque(), -1);
  pix.componentesValor.saque.Clear();
  EXPECT_EQ(pix.componentesValor.saque.valor, Currency(-1));
  pix.SetAsJSON(R"({"componentesValor":{"original":{"valor":"8,25"}}})");
  EXPECT_EQ(pix.componentesValor.original.valor, Currency(8.25));
  pix.SetAsJSON(R"({"componentesValor":{"original":"6.40"}})");
  EXPECT_EQ(pix.componentesValor.original.valor, Currency(6.4)) << "a numeric text";
  pix.componentesValor.saque.SetprestadorDoServicoDeSaque(99999999);
  try {
    pix.componentesValor.saque.SetprestadorDoServicoDeSaque(100000000);
    ADD_FAILURE() << "an ISPB of nine digits";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Código ISPB fora da Faixa, 0-99999999"));
  }
  EXPECT_EQ(pix.componentesValor.saque.prestadorDoServicoDeSaque(), 99999999) << "the old value stays";
  // The change flag of a withdrawal reads true for the integer 1 alone.
  for (const auto& [membro, verdadeiro] :
       std::vector<std::pair<const char*, bool>>{{"1", true}, {"0", false}, {"2", false}, {"true", false}, {"\"1\"", false}}) {
    SCOPED_TRACE(membro);
    pix.SetAsJSON(QStringLiteral(R"({"componentesValor":{"saque":{"modalidadeAlteracao":%1,"modalidadeAgente":"AGTEC"}}})")
                      .arg(QLatin1String(membro)));
    EXPECT_EQ(pix.componentesValor.saque.modalidadeAlteracao, verdadeiro);
  }

  // A charge's amount likewise: its change flag reads true for the integer 1 alone, its original amount as a
  // number or a numeric text.
  for (const auto& [membro, verdadeiro] :
       std::vector<std::pair<const char*, bool>>{{"1", true}, {"0", false}, {"2", false}, {"true", false}, {"\"1\"", false}}) {
    SCOPED_TRACE(membro);
    TKitPIXCobGerada cob;
    cob.SetAsJSON(QStringLiteral(R"({"valor":{"original":12.5,"modalidadeAlteracao":%1}})").arg(QLatin1String(membro)));
    EXPECT_EQ(cob.valor.modalidadeAlteracao, verdadeiro);
    EXPECT_EQ(cob.valor.original, Currency(12.5));
    cob.SetAsJSON(QStringLiteral(R"({"valor":{"original":"3.40"}})"));
    EXPECT_EQ(cob.valor.original, Currency(3.4));
    EXPECT_FALSE(cob.valor.modalidadeAlteracao);
    EXPECT_FALSE(cob.AsJSON().contains(QLatin1String("modalidadeAlteracao"))) << "written only when true";
  }

  TKitPIXLocationCompleta loc;
  loc.location = QStringLiteral("pix.exemplo/qr");
  EXPECT_EQ(loc.AsJSON(), QStringLiteral(R"({"loc":{"location":"pix.exemplo/qr"}})"));
  loc.tipoCob = TKitPIXTipoCobranca::tcoCobV;
  EXPECT_EQ(loc.AsJSON(), QStringLiteral(R"({"loc":{"tipoCob":"cobv","location":"pix.exemplo/qr"}})"));
  loc.criacao = bv::EncodeDate(1899, 12, 29);
  EXPECT_EQ(loc.AsJSON(), QStringLiteral(R"({"loc":{"tipoCob":"cobv","location":"pix.exemplo/qr"}})"))
      << "a creation time only when above zero";
  loc.SetAsJSON(R"({"loc":{"tipoCob":"CobR","txid":"curto"}})");
  EXPECT_EQ(loc.tipoCob, TKitPIXTipoCobranca::tcoCobR);
  EXPECT_EQ(loc.txId(), QStringLiteral("curto")) << "answers are read unchecked";
  loc.SetAsJSON(R"({"loc":{"tipoCob":"pix"}})");
  EXPECT_EQ(loc.tipoCob, TKitPIXTipoCobranca::tcoNenhuma);
  // An id past 32 bits is read and written whole.
  loc.SetAsJSON(R"({"loc":{"id":4294967311}})");
  EXPECT_EQ(loc.id, int64_t(4294967311));
  EXPECT_EQ(loc.AsJSON(), QStringLiteral(R"({"loc":{"id":4294967311}})"));
  // Any one field set makes a location not empty.
  const std::function<void(TKitPIXRecLocation&)> umCampo[] = {
      [](TKitPIXRecLocation& l) { l.id = 1; },
      [](TKitPIXRecLocation& l) { l.tipoCob = TKitPIXTipoCobranca::tcoCob; },
      [](TKitPIXRecLocation& l) { l.criacao = bv::EncodeDate(2024, 5, 1); },
      [](TKitPIXRecLocation& l) { l.criacao_Bias = 180; },
      [](TKitPIXRecLocation& l) { l.SettxId(QStringLiteral("T1")); },
      [](TKitPIXRecLocation& l) { l.location = QStringLiteral("pix.exemplo/qr"); },
      [](TKitPIXRecLocation& l) { l.SetidRec(QStringLiteral("RR1")); },
  };
  for (size_t i = 0; i < std::size(umCampo); ++i) {
    TKitPIXRecLocation l;
    umCampo[i](l);
    EXPECT_FALSE(l.IsEmpty()) << "field " << i;
    l.Clear();
    EXPECT_TRUE(l.IsEmpty()) << "field " << i;
  }

  TKitPIXParametrosConsultaCob par;
  par.locationPresente = true;
  EXPECT_TRUE(par.IsEmpty());
  par.Clear();
  par.Setcpf(QStringLiteral("12345678909"));
  EXPECT_EQ(par.AsJSON(), QStringLiteral(R"({"parametros":{"inicio":"","fim":"","cpf":"12345678909","locationPresente":false,"status":""}})"));
  // As the payer's: an invalid document refused with the old one kept; one read as it came, set again,
  // does nothing.
  EXPECT_THROW(par.Setcnpj(QStringLiteral("11.222.333/0001-00")), EKitPixException);
  EXPECT_TRUE(par.cnpj().isEmpty());
  par.SetAsJSON(R"({"parametros":{"cpf":"111","cnpj":"222"}})");
  EXPECT_NO_THROW(par.Setcpf(QStringLiteral("111")));
  EXPECT_NO_THROW(par.Setcnpj(QStringLiteral("222")));
  EXPECT_EQ(par.cpf(), QStringLiteral("111"));

  TKitPIXPaginacao pag;
  pag.paginaAtual = 2;
  EXPECT_EQ(pag.AsJSON(), QStringLiteral(R"({"paginacao":{"itensPorPagina":0,"paginaAtual":2,"quantidadeDePaginas":0,"quantidadeTotalDeItens":0}})"));
  // Any one of the four alone keeps the block: it is written whole.
  for (int32_t TKitPIXPaginacao::*campo : {&TKitPIXPaginacao::itensPorPagina, &TKitPIXPaginacao::paginaAtual,
                                           &TKitPIXPaginacao::quantidadeDePaginas,
                                           &TKitPIXPaginacao::quantidadeTotalDeItens}) {
    TKitPIXPaginacao so;
    so.*campo = 7;
    EXPECT_FALSE(so.IsEmpty());
    const QString json = so.AsJSON();
    EXPECT_EQ(json.count(QLatin1Char(':')), 5) << json.toStdString();
    EXPECT_TRUE(json.contains(QLatin1String(":7"))) << json.toStdString();
  }

  TKitPIXRecEncerramento enc;
  enc.SetAsJSON(R"({"encerramento":{"rejeicao":{"codigo":"AP14"}}})");
  EXPECT_EQ(enc.rejeicao.codigo, TKitPIXCodRejeicao::crjAP14);
  EXPECT_TRUE(enc.cancelamento.IsEmpty());
  EXPECT_EQ(enc.AsJSON(), QStringLiteral(R"({"encerramento":{"rejeicao":{"codigo":"AP14"}}})"));

  TKitPIXRecBase rec;
  rec.SetidRec(QStringLiteral("  curto  "));
  EXPECT_EQ(rec.idRec(), QStringLiteral("curto"));
  rec.SetIsBacen(true);
  EXPECT_NO_THROW(rec.SetidRec(QStringLiteral("curto"))) << "the stored value again: nothing to check";
  // Refused with the identifier check's message, the stored value left as it was.
  const std::pair<QString, QString> recusados[] = {
      {QStringLiteral(" curto"), QStringLiteral("Campo idRec deve conter 29 caracteres")}, // compared before it is trimmed
      {QStringLiteral("RX") + QString(27, '1'), QStringLiteral("O segundo caractere do idRec deve ser R/N")},
      {QStringLiteral("XR") + QString(27, '1'), QStringLiteral("O primeiro caractere do idRec deve ser R")},
  };
  for (const auto& [valor, mensagem] : recusados) {
    SCOPED_TRACE(valor.toStdString());
    try {
      rec.SetidRec(valor);
      ADD_FAILURE() << "accepted";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), mensagem);
    }
    EXPECT_EQ(rec.idRec(), QStringLiteral("curto"));
  }
  rec.SetidRec(QStringLiteral("RN") + QString(27, '1'));
  rec.valor.valorRec = Currency(10.5);
  rec.status = StringToPIXStatusRecorrencia(QStringLiteral(" criada "));
  EXPECT_EQ(rec.AsJSON(), QStringLiteral(R"({"idRec":"RN111111111111111111111111111","status":"CRIADA","valor":{"valorRec":"10.50"}})"));
  rec.SetAsJSON(R"({"status":"ATIVA","atualizacao":[{"status":"CRIADA","data":"2024-01-02T03:04:05.006-03:00"}]})");
  EXPECT_EQ(rec.status, TKitPIXStatusRecorrencia::strNENHUM);
  ASSERT_EQ(rec.atualizacao.Count(), 1);
  EXPECT_EQ(PIXDataHora(rec.atualizacao.Items(0).data), QStringLiteral("2024-01-02T03:04:05.006Z")) << "the offset is not applied";
  // A date-time whose fixed positions hold no digits, or no valid date or time, reaches the caller as the
  // conversion error.
  for (const char* data : {"2024-0x-02T03:04:05.000Z", "2024-02-30T03:04:05.000Z", "2024-01-02T25:04:05.000Z"}) {
    SCOPED_TRACE(data);
    EXPECT_THROW(rec.SetAsJSON(QStringLiteral(R"({"atualizacao":[{"status":"CRIADA","data":"%1"}]})")
                                   .arg(QLatin1String(data))),
                 bv::EConvertError);
  }
}

// Empty objects in and out: "{}" clears every nested schema, an empty violation is still an item, and
// members outside an enumeration's table have no text.
TEST(Schemas, VaziosEMembrosSemTexto)
{
  TKitPIXCobSolicitada cob;
  cob.SetAsJSON(kCasos[0].json);
  ASSERT_FALSE(cob.devedor.IsEmpty());
  cob.SetAsJSON(QStringLiteral("{}"));
  EXPECT_TRUE(cob.devedor.IsEmpty());
  EXPECT_TRUE(cob.valor.IsEmpty());
  EXPECT_EQ(cob.infoAdicionais.Count(), 0);
  EXPECT_EQ(cob.AsJSON(), QStringLiteral("{}"));

  TKitPIXViolacoes v(QStringLiteral("violacoes"));
  EXPECT_EQ(v.AsJSON(), QStringLiteral("{}"));
  v.New();
  EXPECT_EQ(v.AsJSON(), QStringLiteral(R"({"violacoes":[{}]})"));
  EXPECT_THROW(v.Items(1), bv::Exception);

  EXPECT_EQ(PIXStatusCobrancaToString(TKitPIXStatusCobranca::stcNENHUM), QString());
  EXPECT_EQ(PIXStatusCobrancaToString(TKitPIXStatusCobranca(5)), QString());
  EXPECT_EQ(StringToPIXStatusCobranca(QString()), TKitPIXStatusCobranca::stcNENHUM);
  EXPECT_EQ(StringToPIXTipoCobranca(QStringLiteral(" COBR ")), TKitPIXTipoCobranca::tcoCobR);

  TKitPIXSchemaArray base(QStringLiteral("itens"));
  try {
    base.NewSchema();
    ADD_FAILURE();
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Método NewSchema não implementado para Classe TKitPIXSchemaArray"));
  }
}

// Two schemas of one parent under the same object name write into one member object, each its own members.
TEST(Schemas, SchemasOfOneNameShareTheirMemberObject)
{
  TKitPIXViolacao primeira(QStringLiteral("x")), segunda(QStringLiteral("x"));
  primeira.razao = QStringLiteral("r");
  segunda.valor = QStringLiteral("v");
  TKitJson o = TKitJson::Objeto();
  primeira.WriteToJSon(o);
  segunda.WriteToJSon(o);
  EXPECT_EQ(o.Compacto(), QStringLiteral(R"({"x":{"razao":"r","valor":"v"}})"));
}

// A charge calendar with nothing set is not written; a recurrence calendar writes its dates as ten
// characters and the request's expiry as a full time in Z, reads its period trimmed in any case and a
// date's missing hours as 0; a malformed date ends the read.
TEST(Schemas, CalendariosDeCobrancaEDeRecorrencia)
{
  TKitPIXCalendarioCobSolicitada c(QStringLiteral("calendario"));
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(c.AsJSON(), QStringLiteral("{}"));
  c.expiracao = 3600;
  EXPECT_EQ(c.AsJSON(), QStringLiteral(R"({"calendario":{"expiracao":3600}})"));

  TKitPIXCalendarioRecSolic s;
  s.SetAsJSON(R"({"calendario":{"dataInicial":"2024-05-02T18:30:00Z","dataExpiracaoSolicitacao":"2024-05-01"}})");
  EXPECT_EQ(s.AsJSON(), QStringLiteral(R"({"calendario":{"dataInicial":"2024-05-02",)"
                                       R"("dataExpiracaoSolicitacao":"2024-05-01T00:00:00.000Z"}})"));

  struct {
    const char* periodo;
    TKitPIXPeriodicidade esperado;
  } const periodos[] = {{" mensal ", TKitPIXPeriodicidade::perMENSAL},
                        {"Anual", TKitPIXPeriodicidade::perANUAL},
                        {"QUINZENAL", TKitPIXPeriodicidade::perNENHUM}};
  for (const auto& p : periodos) {
    SCOPED_TRACE(p.periodo);
    TKitPIXCalendarioRec r;
    r.SetAsJSON(QStringLiteral(R"({"calendario":{"periodicidade":"%1"}})").arg(QLatin1String(p.periodo)));
    EXPECT_EQ(r.periodicidade, p.esperado);
    EXPECT_EQ(r.IsEmpty(), p.esperado == TKitPIXPeriodicidade::perNENHUM);
  }
  TKitPIXCalendarioRec r;
  EXPECT_THROW(r.SetAsJSON(R"({"calendario":{"dataInicial":"2024-13-01"}})"), bv::EConvertError);
}

// A charge calendar copies all six values, both zones included, and keeps its own name; any value alone is
// content; a plain date-time read with an offset keeps the time as written.
TEST(Schemas, CalendarioDeCobrancaCopiadoComOsFusos)
{
  TKitPIXCalendarioCobGerada origem(QStringLiteral("calendario"));
  origem.SetAsJSON(R"({"calendario":{"criacao":"2020-09-09T20:15:00.358-03:00","apresentacao":"2020-09-09T20:16:00.000+01:30",)"
                   R"("dataDeVencimento":"2020-09-20","expiracao":3600}})");
  TKitPIXCalendarioCobGerada copia(QStringLiteral("outro"));
  copia.Assign(origem);
  EXPECT_EQ(copia.criacao_Bias, 180);
  EXPECT_EQ(copia.apresentacao_Bias, -90);
  EXPECT_EQ(copia.AsJSON(), QStringLiteral(R"({"outro":{"criacao":"2020-09-09T20:15:00.358-03:00",)"
                                           R"("apresentacao":"2020-09-09T20:16:00.000+01:30",)"
                                           R"("dataDeVencimento":"2020-09-20","expiracao":3600}})"));
  // Any one of the six values alone is content: the calendar is written.
  const std::pair<const char*, std::function<void(TKitPIXCalendarioCobBase&)>> sozinhos[] = {
      {"criacao", [](TKitPIXCalendarioCobBase& c) { c.criacao = bv::EncodeDate(2020, 9, 9); }},
      {"criacao_Bias", [](TKitPIXCalendarioCobBase& c) { c.criacao_Bias = 180; }},
      {"apresentacao", [](TKitPIXCalendarioCobBase& c) { c.apresentacao = bv::EncodeDate(2020, 9, 9); }},
      {"apresentacao_Bias", [](TKitPIXCalendarioCobBase& c) { c.apresentacao_Bias = 180; }},
      {"dataDeVencimento", [](TKitPIXCalendarioCobBase& c) { c.dataDeVencimento = bv::EncodeDate(2020, 9, 20); }},
      {"expiracao", [](TKitPIXCalendarioCobBase& c) { c.expiracao = 60; }},
  };
  for (const auto& [membro, poe] : sozinhos) {
    SCOPED_TRACE(membro);
    TKitPIXCalendarioCobSolicitada s(QStringLiteral("calendario"));
    poe(s);
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_NE(s.AsJSON(), QStringLiteral("{}"));
  }
  TKitPIXCalendarioRecSolic r;
  r.SetAsJSON(R"({"calendario":{"dataExpiracaoSolicitacao":"2024-04-25T21:30:00.250-03:00"}})");
  EXPECT_EQ(r.AsJSON(), QStringLiteral(R"({"calendario":{"dataExpiracaoSolicitacao":"2024-04-25T21:30:00.250Z"}})"));
}

// A recurrence request: a revision is its status alone; an answer's history knows only recurrence statuses,
// and its proposed recurrence keeps every member of a recurrence.
TEST(Schemas, SolicitacaoDeRecorrencia)
{
  TKitPIXSolicitacaoRecRevisada rev;
  rev.status = TKitPIXStatusSolicitacaoRecorrencia::ssrCANCELADA;
  EXPECT_EQ(rev.AsJSON(), QStringLiteral(R"({"status":"CANCELADA"})"));

  TKitPIXSolicitacaoRecCompleta s;
  s.SetAsJSON(R"({"idSolicRec":"SC1","status":"ENVIADA","atualizacoes":[{"status":"CRIADA","data":"2024-01-02T03:04:05.000Z"},)"
              R"({"status":"ENVIADA","data":"2024-01-03T03:04:05.000Z"}],"recPayload":{"idRec":"RR1","status":"APROVADA",)"
              R"("pagador":{"cpf":"45164632481"},"encerramento":{"rejeicao":{"codigo":"AP13"}}}})");
  EXPECT_EQ(s.status, TKitPIXStatusSolicitacaoRecorrencia::ssrENVIADA);
  ASSERT_EQ(s.atualizacao.Count(), 2);
  EXPECT_EQ(s.atualizacao.Items(0).status, TKitPIXStatusRecorrencia::strCRIADA);
  EXPECT_EQ(s.atualizacao.Items(1).status, TKitPIXStatusRecorrencia::strNENHUM);
  EXPECT_EQ(s.recPayload.status, TKitPIXStatusRecorrencia::strAPROVADA);
  EXPECT_EQ(s.recPayload.AsJSON(), QStringLiteral(R"({"recPayload":{"idRec":"RR1","status":"APROVADA",)"
                                                  R"("pagador":{"cpf":"45164632481"},"encerramento":{"rejeicao":{"codigo":"AP13"}}}})"));
  // An answer's ids are read as they come, blanks included: only the write accessors trim.
  TKitPIXSolicitacaoRecCompleta lida;
  lida.SetAsJSON(R"({"idRec":" RR1 ","idSolicRec":" SC1 "})");
  EXPECT_EQ(lida.idRec(), QStringLiteral(" RR1 "));
  EXPECT_EQ(lida.idSolicRec(), QStringLiteral(" SC1 "));

  // A request is no array item: copying one through AssignSchema is refused, naming its own class, and
  // changes nothing.
  TKitPIXSolicitacaoRecSolicitada solicitada;
  TKitPIXSolicitacaoRecRevisada revisada;
  const std::pair<TKitPIXSchema*, const char*> recusam[] = {{&s, "TKitPIXSolicitacaoRecCompleta"},
                                                            {&solicitada, "TKitPIXSolicitacaoRecSolicitada"},
                                                            {&revisada, "TKitPIXSolicitacaoRecRevisada"}};
  for (const auto& [esquema, classe] : recusam) {
    try {
      esquema->AssignSchema(TKitPIXSolicitacaoRecCompleta());
      ADD_FAILURE() << "a request copied through AssignSchema";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Método AssignSchema não implementado para Classe %1").arg(QLatin1String(classe)));
    }
  }
  EXPECT_EQ(s.idSolicRec(), QStringLiteral("SC1"));
  EXPECT_EQ(s.atualizacao.Count(), 2);
  // Assign replaces every member, the history and the proposed recurrence included; the copy keeps its name.
  TKitPIXSolicitacaoRecCompleta copia(QStringLiteral("solicitacao"));
  copia.SetidRec(QStringLiteral("RR9"));
  copia.Assign(s);
  EXPECT_TRUE(copia.idRec().isEmpty());
  EXPECT_EQ(copia.AsJSON(), QStringLiteral(R"({"solicitacao":)") + s.AsJSON() + QLatin1Char('}'));

  // The request's id is trimmed; under the Central Bank's rules it is checked and a refused one is not stored.
  TKitPIXSolicitacaoRecSolicitada nova;
  nova.SetidSolicRec(QStringLiteral("  curto "));
  EXPECT_EQ(nova.idSolicRec(), QStringLiteral("curto"));
  nova.SetIsBacen(true);
  nova.SetidSolicRec(QStringLiteral("curto")); // the value it holds: left as it is, unchecked
  // A padded copy of it is another value: trimmed, then checked.
  EXPECT_THROW(nova.SetidSolicRec(QStringLiteral(" curto ")), EKitPixException);
  EXPECT_EQ(nova.idSolicRec(), QStringLiteral("curto"));
  const QString resto(27, QLatin1Char('1'));
  // The recurrence's id it names is held to the recurrence's rule there too.
  EXPECT_THROW(nova.SetidRec(QStringLiteral("RX") + resto), EKitPixException);
  EXPECT_TRUE(nova.idRec().isEmpty());
  nova.SetidRec(QStringLiteral(" RR") + resto);
  EXPECT_EQ(nova.idRec(), QStringLiteral("RR") + resto);
  for (const auto& [id, mensagem] : {std::pair{QStringLiteral("SX") + resto, "O segundo caractere do idSolicRec deve ser C"},
                                     std::pair{QStringLiteral("XC") + resto, "O primeiro caractere do idSolicRec deve ser S"},
                                     std::pair{QStringLiteral("SC1"), "Campo idSolicRec deve conter 29 caracteres"}}) {
    try {
      nova.SetidSolicRec(id);
      ADD_FAILURE() << "accepted " << id.toStdString();
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(mensagem));
    }
    EXPECT_EQ(nova.idSolicRec(), QStringLiteral("curto"));
  }
  nova.SetidSolicRec(QStringLiteral(" SC") + resto + QStringLiteral(" "));
  EXPECT_EQ(nova.idSolicRec(), QStringLiteral("SC") + resto);
  // Blanks clear the id: nothing is left to check.
  EXPECT_NO_THROW(nova.SetidSolicRec(QStringLiteral("  ")));
  EXPECT_TRUE(nova.idSolicRec().isEmpty());

  // Any one of the seven members makes a request not empty, and Clear empties it again.
  const std::function<void(TKitPIXSolicitacaoRecBase&)> umMembro[] = {
      [](TKitPIXSolicitacaoRecBase& q) { q.SetidRec(QStringLiteral("RR1")); },
      [](TKitPIXSolicitacaoRecBase& q) { q.SetidSolicRec(QStringLiteral("SC1")); },
      [](TKitPIXSolicitacaoRecBase& q) { q.status = TKitPIXStatusSolicitacaoRecorrencia::ssrCRIADA; },
      [](TKitPIXSolicitacaoRecBase& q) { q.atualizacao.New().status = TKitPIXStatusRecorrencia::strCRIADA; },
      [](TKitPIXSolicitacaoRecBase& q) { q.calendario.dataExpiracaoSolicitacao = bv::EncodeDate(2024, 4, 25); },
      [](TKitPIXSolicitacaoRecBase& q) { q.destinatario.Setcpf(QStringLiteral("12345678909")); },
      [](TKitPIXSolicitacaoRecBase& q) { q.recPayload.SetidRec(QStringLiteral("RR1")); },
  };
  for (size_t i = 0; i < std::size(umMembro); ++i) {
    TKitPIXSolicitacaoRecCompleta q;
    umMembro[i](q);
    EXPECT_FALSE(q.IsEmpty()) << "member " << i;
    q.Clear();
    EXPECT_TRUE(q.IsEmpty()) << "member " << i;
  }
}

// A webhook with only its creation writes only it, one read without it has none; listing parameters that are
// not empty write both dates, also a zero one.
// The charge-list parameters with every member set write them in their order, paging nested last; a copy
// carries the paging along and clearing empties it too.
TEST(Schemas, ParametrosDeCobrancasEmSuaOrdemComAPaginacao)
{
  TKitPIXParametrosConsultaCob par;
  par.inicio = PIXLeDataHora(QStringLiteral("2024-05-01T00:00:00.000Z"));
  par.fim = PIXLeDataHora(QStringLiteral("2024-05-02T10:00:00.000Z"));
  par.Setcnpj(QStringLiteral("11.222.333/0001-81"));
  par.Setcpf(QStringLiteral("123.456.789-09"));
  par.locationPresente = true;
  par.status = QStringLiteral("ATIVA");
  par.paginacao.paginaAtual = 3;
  const QString json = QStringLiteral(
      R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-02T10:00:00.000Z","cpf":"12345678909",)"
      R"("cnpj":"11222333000181","locationPresente":true,"status":"ATIVA","paginacao":{"itensPorPagina":0,)"
      R"("paginaAtual":3,"quantidadeDePaginas":0,"quantidadeTotalDeItens":0}}})");
  EXPECT_EQ(par.AsJSON(), json);
  TKitPIXParametrosConsultaCob copia(QStringLiteral("parametros"));
  copia.Assign(par);
  EXPECT_EQ(copia.AsJSON(), json);
  copia.Clear();
  EXPECT_TRUE(copia.paginacao.IsEmpty());
  EXPECT_EQ(copia.AsJSON(), QStringLiteral("{}"));
  // Only the paging set: the group is not empty, and is written with its empty dates and texts.
  copia.paginacao.itensPorPagina = 10;
  EXPECT_FALSE(copia.IsEmpty());
  EXPECT_EQ(copia.AsJSON(), QStringLiteral(R"({"parametros":{"inicio":"","fim":"","locationPresente":false,"status":"",)"
                                           R"("paginacao":{"itensPorPagina":10,"paginaAtual":0,)"
                                           R"("quantidadeDePaginas":0,"quantidadeTotalDeItens":0}}})"));
}

TEST(Schemas, WebhookEParametrosDaLista)
{
  TKitPIXWebhook w;
  w.criacao = PIXLeDataHora(QStringLiteral("2024-05-01T10:20:30.400Z"));
  EXPECT_EQ(w.AsJSON(), QStringLiteral(R"({"criacao":"2024-05-01T10:20:30.400Z"})"));
  w.SetAsJSON(R"({"webhookUrl":"https://loja.example/pix","chave":"loja@pix.com.br"})");
  EXPECT_EQ(w.criacao.Val, 0.0);
  EXPECT_EQ(w.webhookUrl, QStringLiteral("https://loja.example/pix"));
  // A zone after the time is ignored: the digits are taken as they stand.
  w.SetAsJSON(R"({"criacao":"2024-05-01T10:20:30.400-03:00"})");
  EXPECT_EQ(w.criacao.Val, PIXLeDataHora(QStringLiteral("2024-05-01T10:20:30.400Z")).Val);
  // Any one of the three members makes a webhook not empty, and Clear empties it again.
  const std::function<void(TKitPIXWebhook&)> cadaMembro[] = {
      [](TKitPIXWebhook& q) { q.webhookUrl = QStringLiteral("https://loja.example/pix"); },
      [](TKitPIXWebhook& q) { q.chave = QStringLiteral("loja@pix.com.br"); },
      [](TKitPIXWebhook& q) { q.criacao = bv::EncodeDate(2024, 5, 1); },
  };
  for (size_t i = 0; i < std::size(cadaMembro); ++i) {
    TKitPIXWebhook q;
    cadaMembro[i](q);
    EXPECT_FALSE(q.IsEmpty()) << "member " << i;
    q.Clear();
    EXPECT_TRUE(q.IsEmpty()) << "member " << i;
  }

  TKitPIXWebhookParametros p;
  EXPECT_EQ(p.AsJSON(), QStringLiteral("{}"));
  p.fim = PIXLeDataHora(QStringLiteral("2024-05-02T00:00:00.000Z"));
  EXPECT_EQ(p.AsJSON(),
            QStringLiteral(R"({"parametros":{"inicio":"1899-12-30T00:00:00.000Z","fim":"2024-05-02T00:00:00.000Z"}})"));

  // A listing answer copied by Assign: its parameters and every webhook replace what the copy held.
  TKitPIXWebhookConsultados lidos;
  lidos.SetAsJSON(R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-02T00:00:00.000Z",)"
                  R"("paginacao":{"itensPorPagina":10,"paginaAtual":1,"quantidadeDePaginas":1,"quantidadeTotalDeItens":2}},)"
                  R"("webhooks":[{"webhookUrl":"https://a.example/pix","chave":"a@pix.com.br"},)"
                  R"({"webhookUrl":"https://b.example/pix","criacao":"2024-05-01T10:20:30.400Z"}]})");
  ASSERT_EQ(lidos.webhooks.Count(), 2);
  TKitPIXWebhookConsultados copia;
  copia.webhooks.New().webhookUrl = QStringLiteral("https://velho.example");
  copia.Assign(lidos);
  EXPECT_EQ(copia.AsJSON(), lidos.AsJSON());
  TKitPIXWebhook um(QStringLiteral("webhook"));
  um.Assign(lidos.webhooks.Items(1));
  EXPECT_EQ(um.AsJSON(), QStringLiteral(R"({"webhook":{"webhookUrl":"https://b.example/pix","criacao":"2024-05-01T10:20:30.400Z"}})"));
  // Through the schema: another webhook is copied whole, any other schema changes nothing.
  TKitPIXSchema& comoSchema = um;
  comoSchema.AssignSchema(lidos.webhooks.Items(0));
  EXPECT_EQ(um.AsJSON(), QStringLiteral(R"({"webhook":{"webhookUrl":"https://a.example/pix","chave":"a@pix.com.br"}})"));
  comoSchema.AssignSchema(lidos.parametros);
  EXPECT_EQ(um.chave, QStringLiteral("a@pix.com.br"));
  // The listing's parameters and answer copy by their own Assign only: through the schema they refuse.
  const std::pair<TKitPIXSchema*, const char*> recusam[] = {{&copia.parametros, "TKitPIXWebhookParametros"},
                                                            {&copia, "TKitPIXWebhookConsultados"}};
  for (const auto& [esquema, classe] : recusam) {
    SCOPED_TRACE(classe);
    try {
      esquema->AssignSchema(lidos);
      ADD_FAILURE() << "copied";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Método AssignSchema não implementado para Classe %1").arg(QLatin1String(classe)));
    }
  }
  EXPECT_EQ(copia.AsJSON(), lidos.AsJSON());

  // Those of a recurrence-location list with only the flag set: both dates are written all the same.
  TKitPIXLocRecConsultaParametros l;
  EXPECT_EQ(l.AsJSON(), QStringLiteral("{}"));
  l.idRecPresente = true;
  EXPECT_EQ(l.AsJSON(), QStringLiteral(R"({"parametros":{"inicio":"","fim":"","idRecPresente":true}})"));
  // The flag is written false as well, once any other member is set.
  TKitPIXLocRecConsultaParametros soInicio;
  soInicio.inicio = bv::EncodeDate(2024, 5, 1);
  EXPECT_EQ(soInicio.AsJSON(),
            QStringLiteral(R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"","idRecPresente":false}})"));
  // Any one member makes them not empty, and Clear empties it again.
  const std::function<void(TKitPIXLocRecConsultaParametros&)> umMembro[] = {
      [](TKitPIXLocRecConsultaParametros& q) { q.inicio = bv::EncodeDate(2024, 5, 1); },
      [](TKitPIXLocRecConsultaParametros& q) { q.fim = bv::EncodeDate(2024, 5, 1); },
      [](TKitPIXLocRecConsultaParametros& q) { q.idRecPresente = true; },
      [](TKitPIXLocRecConsultaParametros& q) { q.recebedor.Setconvenio(QStringLiteral("C1")); },
      [](TKitPIXLocRecConsultaParametros& q) { q.paginacao.paginaAtual = 1; },
  };
  for (size_t i = 0; i < std::size(umMembro); ++i) {
    TKitPIXLocRecConsultaParametros q;
    umMembro[i](q);
    EXPECT_FALSE(q.IsEmpty()) << "member " << i;
    q.Clear();
    EXPECT_TRUE(q.IsEmpty()) << "member " << i;
  }
}

// A recurrence asked for writes its location id as a number when set, and is copied without it; a full
// recurrence reads its location and the request that made it without the caller touching them first.
TEST(Schemas, RecorrenciaSolicitadaECompleta)
{
  TKitPIXRecSolicitada s;
  s.valor.valorRec = Currency(10.5);
  EXPECT_EQ(s.AsJSON(), QStringLiteral(R"({"valor":{"valorRec":"10.50"}})"));
  s.loc = 15;
  EXPECT_EQ(s.AsJSON(), QStringLiteral(R"({"valor":{"valorRec":"10.50"},"loc":15})"));
  TKitPIXRecSolicitada copia;
  copia.AssignSchema(s);
  EXPECT_EQ(copia.loc, 0);
  EXPECT_EQ(copia.valor.valorRec, Currency(10.5));
  TKitPIXProblema outro;
  copia.AssignSchema(outro);
  EXPECT_EQ(copia.valor.valorRec, Currency(10.5));
  // A recurrence of another class gives its base members and leaves the location id as it was.
  TKitPIXRecCompleta deOutraClasse;
  deOutraClasse.SetAsJSON(R"({"idRec":"RR7","status":"APROVADA","valor":{"valorRec":"4.25"},"loc":{"id":99}})");
  copia.loc = 7;
  copia.AssignSchema(deOutraClasse);
  EXPECT_EQ(copia.AsJSON(), QStringLiteral(R"({"idRec":"RR7","status":"APROVADA","valor":{"valorRec":"4.25"},"loc":7})"));
  // Assign copies the location's id as well, over what was there.
  TKitPIXRecSolicitada inteira;
  inteira.loc = 3;
  inteira.Assign(s);
  EXPECT_EQ(inteira.AsJSON(), s.AsJSON());
  // A location id alone is content, read back as the number it was.
  TKitPIXRecSolicitada soLoc;
  soLoc.SetAsJSON(R"({"loc":15})");
  EXPECT_EQ(soLoc.loc, 15);
  EXPECT_FALSE(soLoc.IsEmpty());
  soLoc.Clear();
  EXPECT_TRUE(soLoc.IsEmpty());

  TKitPIXRecsConsultadas lista;
  lista.SetAsJSON(R"({"recs":[{"idRec":"RR1","loc":{"id":12,"location":"pix.exemplo/rec/1"},)"
                  R"("solicitacao":{"idSolicRec":"SC1","status":"ACEITA"}}]})");
  ASSERT_EQ(lista.recs.Count(), 1);
  const TKitPIXRecCompleta& r = lista.recs.Items(0);
  EXPECT_EQ(r.loc.id, 12);
  EXPECT_EQ(r.loc.location, QStringLiteral("pix.exemplo/rec/1"));
  EXPECT_EQ(r.solicitacao.idSolicRec(), QStringLiteral("SC1"));
  EXPECT_EQ(r.solicitacao.status, TKitPIXStatusSolicitacaoRecorrencia::ssrACEITA);
  // A full recurrence assigned whole: its location and its request too, nothing of what it held before.
  TKitPIXRecCompleta completa;
  completa.SetAsJSON(R"({"idRec":"RR9","loc":{"id":99}})");
  completa.Assign(r);
  EXPECT_EQ(completa.AsJSON(), r.AsJSON());
}

// A listing of recurrences read and written back member for member, in the order of each schema: the
// parameters as echoed, then the recurrences, each with its base members, its location and its request. A
// full recurrence is copied whole from another one and left as it is by a recurrence of another kind.
TEST(Schemas, RecorrenciasConsultadasNaOrdemDosMembros)
{
  const QString json = QStringLiteral(
      R"({"parametros":{"inicio":"2030-01-01T00:00:00.000Z","fim":"2030-12-31T00:00:00.000Z","locationPresente":true,)"
      R"("cpf":"12345678909","cnpj":"11222333000181","recebedor":{"convenio":"C1"},)"
      R"("paginacao":{"itensPorPagina":10,"paginaAtual":1,"quantidadeDePaginas":1,"quantidadeTotalDeItens":2}},)"
      R"("recs":[{"idRec":"RR1","status":"APROVADA","loc":{"id":12,"location":"pix.exemplo/rec/1"},)"
      R"("solicitacao":{"idSolicRec":"SC1","status":"ACEITA"}},{"idRec":"RR2","status":"CRIADA"}]})");
  TKitPIXRecsConsultadas lista;
  lista.SetAsJSON(json);
  EXPECT_EQ(lista.AsJSON(), json);
  EXPECT_TRUE(lista.parametros.locationPresente);
  EXPECT_EQ(lista.parametros.recebedor.convenio(), QStringLiteral("C1"));
  ASSERT_EQ(lista.recs.Count(), 2);

  TKitPIXRecCompleta copia;
  copia.AssignSchema(lista.recs.Items(0));
  EXPECT_EQ(copia.AsJSON(), lista.recs.Items(0).AsJSON());
  TKitPIXRecSolicitada outra;
  outra.loc = 7;
  outra.valor.valorRec = Currency(1);
  copia.AssignSchema(outra);
  EXPECT_EQ(copia.AsJSON(), lista.recs.Items(0).AsJSON());
  // Its location or its request alone is content; Clear empties both.
  for (const char* parte : {R"({"loc":{"id":3}})", R"({"solicitacao":{"idSolicRec":"SC2"}})"}) {
    SCOPED_TRACE(parte);
    TKitPIXRecCompleta r;
    r.SetAsJSON(QString::fromUtf8(parte));
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_EQ(r.AsJSON(), QString::fromUtf8(parte));
    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.AsJSON(), QStringLiteral("{}"));
  }
}

// The payer's data checked as it is set: the documents by their check digits, the e-mail and the state by
// the validator, the postal code and the texts to their sizes; a refusal keeps what was there. Written in
// the member order of the group.
TEST(Schemas, DadosDoDevedorConferidos)
{
  TKitPIXDadosDevedor d;
  d.Setcnpj(QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(d.cnpj(), QStringLiteral("11222333000181"));
  EXPECT_THROW(d.Setcnpj(QStringLiteral("11.222.333/0001-82")), EKitPixException);
  EXPECT_EQ(d.cnpj(), QStringLiteral("11222333000181"));
  d.Setemail(QStringLiteral(" loja@exemplo.com.br "));
  EXPECT_EQ(d.email(), QStringLiteral("loja@exemplo.com.br"));
  EXPECT_THROW(d.Setemail(QStringLiteral("loja@")), EKitPixException);
  EXPECT_EQ(d.email(), QStringLiteral("loja@exemplo.com.br"));
  d.Setuf(QStringLiteral(" pr "));
  EXPECT_EQ(d.uf(), QStringLiteral("PR"));
  EXPECT_THROW(d.Setuf(QStringLiteral("XX")), EKitPixException);
  EXPECT_EQ(d.uf(), QStringLiteral("PR"));
  d.Setcep(QStringLiteral("80010-000-99"));
  EXPECT_EQ(d.cep(), QStringLiteral("80010000"));
  d.Setnome(QString(250, QLatin1Char('n')));
  EXPECT_EQ(d.nome().size(), 200);
  d.Setnome(QStringLiteral("Ana"));
  d.Setcidade(QStringLiteral("Curitiba"));
  EXPECT_EQ(d.AsJSON(), QStringLiteral(R"({"devedor":{"cnpj":"11222333000181","nome":"Ana","email":"loja@exemplo.com.br",)"
                                       R"("cidade":"Curitiba","cep":"80010000","uf":"PR"}})"));

  // Values read as they came: setting each to what it holds again does nothing, not even a check.
  const QString longos = QStringLiteral(R"({"devedor":{"nome":"%1","nomeFantasia":"%1","logradouro":"%1","cidade":"%1"}})")
                            .arg(QString(250, u'n'));
  d.SetAsJSON(longos);
  d.Setnome(d.nome());
  d.SetnomeFantasia(d.nomeFantasia());
  d.Setlogradouro(d.logradouro());
  d.Setcidade(d.cidade());
  EXPECT_EQ(d.AsJSON(), longos) << "a long text read whole stays whole";
  d.SetAsJSON(R"({"devedor":{"cnpj":"11.222","cpf":"111","email":" x@ ","cep":"800","uf":"xx"}})");
  EXPECT_NO_THROW(d.Setcnpj(QStringLiteral("11.222")));
  EXPECT_NO_THROW(d.Setcpf(QStringLiteral("111")));
  EXPECT_NO_THROW(d.Setemail(QStringLiteral(" x@ ")));
  EXPECT_NO_THROW(d.Setuf(QStringLiteral("xx")));
  d.Setcep(QStringLiteral("800"));
  EXPECT_EQ(d.AsJSON(), QStringLiteral(R"({"devedor":{"cnpj":"11.222","cpf":"111","email":" x@ ","cep":"800","uf":"xx"}})"));

  // Each refusal raises the platform check's own message and keeps what was there.
  const struct {
    const char* campo;
    std::function<void()> grava;
    QString mensagem;
  } recusas[] = {
      {"cpf", [&] { d.Setcpf(QStringLiteral("123.456.789-08")); }, kit::TKitValidador::ValidarCPF(QStringLiteral("12345678908"))},
      {"cnpj", [&] { d.Setcnpj(QStringLiteral("11.222.333/0001-82")); },
       kit::TKitValidador::ValidarCNPJ(QStringLiteral("11222333000182"))},
      {"email", [&] { d.Setemail(QStringLiteral(" loja@ ")); }, PIXValidarEmail(QStringLiteral("loja@"))},
      {"uf", [&] { d.Setuf(QStringLiteral(" zz ")); }, PIXValidarUF(QStringLiteral("ZZ"))},
  };
  for (const auto& k : recusas) {
    SCOPED_TRACE(k.campo);
    ASSERT_FALSE(k.mensagem.isEmpty());
    try {
      k.grava();
      ADD_FAILURE() << "not refused";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), k.mensagem);
    }
  }
  EXPECT_EQ(d.AsJSON(), QStringLiteral(R"({"devedor":{"cnpj":"11.222","cpf":"111","email":" x@ ","cep":"800","uf":"xx"}})"));
}

// Any one of the nine texts alone makes a payer to write; a blank e-mail or state code clears it unchecked.
TEST(Schemas, APayersTextAloneIsContentAndABlankEmailOrStateClearsIt)
{
  for (const char* membro : {"cnpj", "cpf", "nome", "nomeFantasia", "email", "logradouro", "cidade", "cep", "uf"}) {
    SCOPED_TRACE(membro);
    const QString json = QStringLiteral(R"({"devedor":{"%1":"x"}})").arg(QLatin1String(membro));
    TKitPIXDadosDevedor d;
    d.SetAsJSON(json);
    EXPECT_FALSE(d.IsEmpty());
    EXPECT_EQ(d.AsJSON(), json);
  }
  TKitPIXDadosDevedor d;
  d.Setemail(QStringLiteral("loja@exemplo.com.br"));
  d.Setuf(QStringLiteral("PR"));
  EXPECT_NO_THROW(d.Setemail(QStringLiteral("  ")));
  EXPECT_NO_THROW(d.Setuf(QString()));
  EXPECT_TRUE(d.email().isEmpty());
  EXPECT_TRUE(d.uf().isEmpty());
  EXPECT_TRUE(d.IsEmpty());
}

// A payer's nine texts and a recurrence calendar's four fields copied by Assign over what the copy held,
// each copy keeping its own name.
TEST(Schemas, APayerAndARecurrenceCalendarCopiedWholeByAssign)
{
  TKitPIXDadosDevedor devedor;
  devedor.SetAsJSON(R"({"devedor":{"cnpj":"11222333000181","cpf":"12345678909","nome":"Ana","nomeFantasia":"Loja da Ana",)"
                    R"("email":"ana@loja.com.br","logradouro":"Rua Um, 10","cidade":"Curitiba","cep":"80010000","uf":"PR"}})");
  TKitPIXDadosRecebedor recebedor;
  recebedor.SetAsJSON(R"({"recebedor":{"nome":"Outro","uf":"SP"}})");
  recebedor.Assign(devedor);
  EXPECT_EQ(recebedor.AsJSON(), devedor.AsJSON().replace(QStringLiteral("\"devedor\""), QStringLiteral("\"recebedor\"")));

  TKitPIXCalendarioRec calendario;
  calendario.SetAsJSON(R"({"calendario":{"periodicidade":"MENSAL","dataInicial":"2030-05-01","dataFinal":"2031-05-01",)"
                       R"("dataExpiracaoSolicitacao":"2030-04-25T00:00:00.000Z"}})");
  TKitPIXCalendarioRec copia(QStringLiteral("outro"));
  copia.SetAsJSON(R"({"outro":{"periodicidade":"ANUAL","dataInicial":"2020-01-01"}})");
  copia.Assign(calendario);
  EXPECT_EQ(copia.AsJSON(), calendario.AsJSON().replace(QStringLiteral("\"calendario\""), QStringLiteral("\"outro\"")));
  EXPECT_EQ(copia.dataExpiracaoSolicitacao.Val, calendario.dataExpiracaoSolicitacao.Val);
}

// Each setter of a payer or receiver on its own: what it stores of a value, or that it refuses it and keeps
// what was there; a charge-list parameter block with only its flag set is empty and not written.
TEST(Schemas, CadaSetorDoDevedorERecebedor)
{
  using Setor = void (TKitPIXDevedorRecebedorBase::*)(const QString&);
  using Leitor = const QString& (TKitPIXDevedorRecebedorBase::*)() const;
  const QString longo = QString(150, QLatin1Char('a')) + QString(60, QLatin1Char('b'));
  const struct {
    const char* nome;
    Setor setor;
    Leitor leitor;
    QString valor;
    const char* esperado; // nullptr: refused
  } casos[] = {
      {"cpf formatado", &TKitPIXDevedorRecebedorBase::Setcpf, &TKitPIXDevedorRecebedorBase::cpf,
       QStringLiteral("123.456.789-09"), "12345678909"},
      {"cpf inválido", &TKitPIXDevedorRecebedorBase::Setcpf, &TKitPIXDevedorRecebedorBase::cpf,
       QStringLiteral("123.456.789-08"), nullptr},
      {"cnpj com letras", &TKitPIXDevedorRecebedorBase::Setcnpj, &TKitPIXDevedorRecebedorBase::cnpj,
       QStringLiteral("11.222.333/0001-82"), nullptr},
      {"cep de cinco dígitos", &TKitPIXDevedorRecebedorBase::Setcep, &TKitPIXDevedorRecebedorBase::cep,
       QStringLiteral("80-010"), "00080010"},
      {"cep com letras", &TKitPIXDevedorRecebedorBase::Setcep, &TKitPIXDevedorRecebedorBase::cep,
       QStringLiteral("ab 123"), "000AB123"},
      {"cep com letras e dígitos fora do ASCII", &TKitPIXDevedorRecebedorBase::Setcep, &TKitPIXDevedorRecebedorBase::cep,
       QStringLiteral("çã 12 ١٢"), "00000012"},
      {"cpf com dígitos fora do ASCII", &TKitPIXDevedorRecebedorBase::Setcpf, &TKitPIXDevedorRecebedorBase::cpf,
       QStringLiteral("123.456.789-09 ٣"), "12345678909"},
      {"nome fantasia", &TKitPIXDevedorRecebedorBase::SetnomeFantasia, &TKitPIXDevedorRecebedorBase::nomeFantasia,
       longo, nullptr},
      {"logradouro", &TKitPIXDevedorRecebedorBase::Setlogradouro, &TKitPIXDevedorRecebedorBase::logradouro, longo,
       nullptr},
      {"cidade", &TKitPIXDevedorRecebedorBase::Setcidade, &TKitPIXDevedorRecebedorBase::cidade, longo, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TKitPIXDadosRecebedor r;
    r.SetAsJSON(R"({"recebedor":{"cnpj":"antes","cpf":"antes","cep":"antes"}})");
    if (c.valor == longo) {
      (r.*c.setor)(c.valor);
      EXPECT_EQ((r.*c.leitor)(), longo.left(200));
    } else if (!c.esperado) {
      EXPECT_THROW((r.*c.setor)(c.valor), EKitPixException);
      EXPECT_EQ((r.*c.leitor)(), QStringLiteral("antes"));
    } else {
      (r.*c.setor)(c.valor);
      EXPECT_EQ((r.*c.leitor)(), QString::fromUtf8(c.esperado));
      (r.*c.setor)((r.*c.leitor)()); // the same value again changes nothing
      EXPECT_EQ((r.*c.leitor)(), QString::fromUtf8(c.esperado));
    }
  }
  TKitPIXParametrosConsultaCob par;
  par.locationPresente = true;
  EXPECT_TRUE(par.IsEmpty());
  EXPECT_EQ(par.AsJSON(), QStringLiteral("{}"));
  // Any filter but the location flag makes the group one to write.
  const std::pair<const char*, std::function<void(TKitPIXParametrosConsultaCob&)>> sozinhos[] = {
      {"status", [](TKitPIXParametrosConsultaCob& p) { p.status = QStringLiteral("ATIVA"); }},
      {"inicio", [](TKitPIXParametrosConsultaCob& p) { p.inicio = bv::EncodeDate(2024, 5, 1); }},
      {"fim", [](TKitPIXParametrosConsultaCob& p) { p.fim = bv::EncodeDate(2024, 5, 2); }},
      {"paginacao", [](TKitPIXParametrosConsultaCob& p) { p.paginacao.paginaAtual = 1; }},
      {"cpf", [](TKitPIXParametrosConsultaCob& p) { p.Setcpf(QStringLiteral("12345678909")); }},
      {"cnpj", [](TKitPIXParametrosConsultaCob& p) { p.Setcnpj(QStringLiteral("11222333000181")); }},
  };
  for (const auto& [membro, poe] : sozinhos) {
    SCOPED_TRACE(membro);
    TKitPIXParametrosConsultaCob so;
    poe(so);
    EXPECT_FALSE(so.IsEmpty());
  }
  par.Setcpf(QStringLiteral("123.456.789-09"));
  EXPECT_EQ(par.AsJSON(), QStringLiteral(R"({"parametros":{"inicio":"","fim":"","cpf":"12345678909",)"
                                         R"("locationPresente":true,"status":""}})"));
}

// A location in Central Bank mode: its setters check the txid and the recurrence id, an answer is read as
// it comes whatever their length.
TEST(Schemas, LocationEmModoBacen)
{
  TKitPIXRecLocation loc;
  loc.SetIsBacen(true);
  const QString txid(26, QLatin1Char('T')), idRec = QStringLiteral("RR") + QString(27, QLatin1Char('2'));
  loc.SettxId(txid);
  loc.SetidRec(idRec);
  const auto mensagem = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const EKitPixException& e) {
      return e.Message();
    }
    return QStringLiteral("no exception");
  };
  EXPECT_EQ(mensagem([&] { loc.SettxId(QStringLiteral("curto")); }), QStringLiteral("Chave TxId inferior a 26 Caracteres"));
  EXPECT_EQ(mensagem([&] { loc.SettxId(QString(36, QLatin1Char('T'))); }), QStringLiteral("Chave TxId excede 35 Caracteres"));
  EXPECT_EQ(loc.txId(), txid) << "the old value stays";
  EXPECT_EQ(mensagem([&] { loc.SetidRec(QStringLiteral("RX") + QString(27, QLatin1Char('1'))); }),
            QStringLiteral("O segundo caractere do idRec deve ser R/N"));
  EXPECT_EQ(mensagem([&] { loc.SetidRec(QStringLiteral("R1")); }), QStringLiteral("Campo idRec deve conter 29 caracteres"));
  EXPECT_EQ(loc.idRec(), idRec) << "the old value stays";
  loc.SetIsBacen(false);
  loc.SettxId(QStringLiteral(" curto "));
  EXPECT_EQ(loc.txId(), QStringLiteral("curto")) << "unchecked outside Central Bank mode, trimmed";
  loc.SetIsBacen(true);
  loc.SetidRec(QStringLiteral(" RN") + QString(27, QLatin1Char('1')) + QLatin1Char(' '));
  EXPECT_EQ(loc.idRec().size(), 29);
  loc.SetAsJSON(R"({"id":15,"txid":"curto","location":"pix.exemplo/rec/15","tipoCob":" cobr ","idRec":"R1"})");
  EXPECT_EQ(loc.txId(), QStringLiteral("curto"));
  EXPECT_EQ(loc.idRec(), QStringLiteral("R1"));
  EXPECT_NO_THROW(loc.SettxId(QStringLiteral("curto"))) << "an unchanged value is not checked again";
  EXPECT_NO_THROW(loc.SetidRec(QStringLiteral("R1")));
  EXPECT_EQ(loc.tipoCob, TKitPIXTipoCobranca::tcoCobR);
  EXPECT_EQ(loc.AsJSON(), QStringLiteral(R"({"id":15,"tipoCob":"cobr","txid":"curto","location":"pix.exemplo/rec/15","idRec":"R1"})"));
}

// A location copied by Assign takes every field over what the copy held and keeps its own name; a listing
// of recurrence locations copies its parameters, with the receiver and the paging, and every location.
TEST(Schemas, ALocationAndALocationListingCopiedWholeByAssign)
{
  TKitPIXRecLocation fonte(QStringLiteral("loc"));
  fonte.SetAsJSON(R"({"loc":{"id":15,"tipoCob":"cobr","criacao":"2023-12-26T17:08:38.500-03:00","txid":"T1",)"
                  R"("location":"pix.example.com/qr/v2/rec/9d36","idRec":"RR1234567820240115abcdefghijk"}})");
  ASSERT_EQ(fonte.id, 15);
  TKitPIXLocationCompleta copia(QStringLiteral("loc"));
  copia.SetAsJSON(R"({"loc":{"id":9,"location":"outra"}})");
  copia.Assign(fonte);
  EXPECT_EQ(copia.AsJSON(), fonte.AsJSON());
  EXPECT_EQ(copia.criacao_Bias, 180);

  TKitPIXRecLocConsultadas lida, consultadas;
  lida.SetAsJSON(R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-02T00:00:00.000Z",)"
                 R"("idRecPresente":true,"recebedor":{"convenio":"1"},"paginacao":{"itensPorPagina":10,"paginaAtual":1,)"
                 R"("quantidadeDePaginas":2,"quantidadeTotalDeItens":11}},"loc":[{"id":12,"location":"a"},)"
                 R"({"id":13,"tipoCob":"cobr","location":"b"}]})");
  consultadas.SetAsJSON(R"({"parametros":{"idRecPresente":false},"loc":[{"id":99}]})");
  ASSERT_EQ(lida.loc.Count(), 2);
  consultadas.Assign(lida);
  EXPECT_EQ(consultadas.AsJSON(), lida.AsJSON());
  TKitPIXLocRecConsultaParametros parametros;
  parametros.Assign(lida.parametros);
  EXPECT_EQ(parametros.AsJSON(), lida.parametros.AsJSON());
}

// A recurrence participant's setters: exact lengths refused with the field's name and size (the old value
// kept), texts cut to their sizes; all nine members written in their order.
TEST(Schemas, ParticipanteDeRecorrencia)
{
  TKitPIXRecParticipante p(QStringLiteral("pagador"));
  const struct {
    const char* campo;
    std::function<void(const QString&)> define;
    const QString& (TKitPIXRecParticipante::*le)() const;
    int tamanho;
  } exatos[] = {
      {"CPF", [&](const QString& v) { p.Setcpf(v); }, &TKitPIXRecParticipante::cpf, 11},
      {"CNPJ", [&](const QString& v) { p.Setcnpj(v); }, &TKitPIXRecParticipante::cnpj, 14},
      {"CodMun", [&](const QString& v) { p.SetcodMun(v); }, &TKitPIXRecParticipante::codMun, 7},
      {"IspbParticipante", [&](const QString& v) { p.SetispbParticipante(v); },
       &TKitPIXRecParticipante::ispbParticipante, 8},
  };
  for (const auto& c : exatos) {
    c.define(QString(c.tamanho, QLatin1Char('1')));
    for (int n : {c.tamanho - 1, c.tamanho + 1, 0}) {
      try {
        c.define(QString(n, QLatin1Char('2')));
        ADD_FAILURE() << c.campo << " " << n;
      } catch (const EKitPixException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Campo %1 deve conter %2 caracteres").arg(QLatin1String(c.campo)).arg(c.tamanho));
      }
      EXPECT_EQ((p.*c.le)(), QString(c.tamanho, QLatin1Char('1'))) << c.campo << " " << n << ": the old value stays";
    }
  }
  p.Setnome(QString(150, QLatin1Char('n')));
  EXPECT_EQ(p.nome(), QString(140, QLatin1Char('n')));
  p.Setconvenio(QString(70, QLatin1Char('c')));
  p.Setagencia(QStringLiteral("123456"));
  p.Setconta(QString(25, QLatin1Char('9')));
  p.tipoConta = TKitPIXTipoConta::ptcPOUPANCA;
  p.Setnome(QStringLiteral("Ana"));
  EXPECT_EQ(p.AsJSON(), QStringLiteral(R"({"pagador":{"cpf":"11111111111","cnpj":"11111111111111","nome":"Ana",)"
                                       R"("convenio":"%1","codMun":"1111111","ispbParticipante":"11111111",)"
                                       R"("agencia":"1234","conta":"%2","tipoConta":"POUPANCA"}})")
                            .arg(QString(60, QLatin1Char('c')), QString(20, QLatin1Char('9'))));
  // An answer is stored as it stands: no length refused, no text cut, and written back the same.
  const QString lido = QStringLiteral(R"({"pagador":{"cpf":"123","cnpj":"1","nome":"%1","convenio":"%2","codMun":"35",)"
                                      R"("ispbParticipante":"1","agencia":"123456","conta":"%3"}})")
                           .arg(QString(150, u'n'), QString(70, u'c'), QString(25, u'9'));
  ASSERT_NO_THROW(p.SetAsJSON(lido));
  EXPECT_EQ(p.cpf(), QStringLiteral("123"));
  EXPECT_EQ(p.nome().size(), 150);
  EXPECT_EQ(p.AsJSON(), lido);
  // A cut text set again to the value it holds is left as it stands.
  p.Setnome(p.nome());
  p.Setconvenio(p.convenio());
  p.Setagencia(p.agencia());
  p.Setconta(p.conta());
  EXPECT_EQ(p.AsJSON(), lido);
}

// What a kind of participant offers, read and set: its own fields only (every kind writes all nine).
#define KIT_TEM(p)                                                                                         \
  template <class T>                                                                                       \
  concept Tem_##p = requires(T& t) {                                                                       \
    t.p();                                                                                                 \
    t.Set##p(QString());                                                                                   \
  };
KIT_TEM(cpf)
KIT_TEM(cnpj)
KIT_TEM(nome)
KIT_TEM(convenio)
KIT_TEM(codMun)
KIT_TEM(ispbParticipante)
KIT_TEM(agencia)
KIT_TEM(conta)
#undef KIT_TEM
template <class T>
concept Tem_tipoConta = requires(T& t) { t.tipoConta = TKitPIXTipoConta::ptcNENHUM; };

template <class T>
QString CamposOferecidos()
{
  QStringList r;
  const std::pair<bool, const char*> campos[] = {
      {Tem_cpf<T>, "cpf"},       {Tem_cnpj<T>, "cnpj"},     {Tem_nome<T>, "nome"},
      {Tem_convenio<T>, "convenio"}, {Tem_codMun<T>, "codMun"}, {Tem_ispbParticipante<T>, "ispbParticipante"},
      {Tem_agencia<T>, "agencia"}, {Tem_conta<T>, "conta"},   {Tem_tipoConta<T>, "tipoConta"}};
  for (const auto& [tem, nome] : campos)
    if (tem) r << QLatin1String(nome);
  return r.join(u' ');
}

TEST(Schemas, CadaParticipanteOfereceSoOsSeusCampos)
{
  EXPECT_EQ(CamposOferecidos<TKitPIXRecDevedor>(), "cpf cnpj nome");
  EXPECT_EQ(CamposOferecidos<TKitPIXRecRecebedor>(), "cpf cnpj nome convenio");
  EXPECT_EQ(CamposOferecidos<TKitPIXRecPagador>(), "cpf cnpj nome codMun ispbParticipante");
  EXPECT_EQ(CamposOferecidos<TKitPIXRecDestinatario>(), "cpf cnpj ispbParticipante agencia conta");
  EXPECT_EQ(CamposOferecidos<TKitPIXRecSolicRecebedor>(), "convenio");
  EXPECT_EQ(CamposOferecidos<TKitPIXCobRRecebedor>(), "agencia conta tipoConta");
  // Those it does not offer are still written and read back.
  TKitPIXRecSolicRecebedor r;
  const QString json = QStringLiteral(R"({"recebedor":{"cpf":"12345678909","convenio":"C1","conta":"9","tipoConta":"CORRENTE"}})");
  r.SetAsJSON(json);
  EXPECT_EQ(r.AsJSON(), json);
}

// What a kind of recurrence request or answer offers to set: its own members only (every kind writes all).
#define KIT_TEM_MEMBRO(m)                                                                                  \
  template <class T>                                                                                       \
  concept TemMembro_##m = requires(T& t) { (void)t.m; };
KIT_TEM_MEMBRO(status)
KIT_TEM_MEMBRO(politicaRetentativa)
KIT_TEM_MEMBRO(valor)
KIT_TEM_MEMBRO(dadosQR)
KIT_TEM_MEMBRO(vinculo)
KIT_TEM_MEMBRO(pagador)
KIT_TEM_MEMBRO(recebedor)
KIT_TEM_MEMBRO(ativacao)
KIT_TEM_MEMBRO(calendario)
KIT_TEM_MEMBRO(encerramento)
KIT_TEM_MEMBRO(atualizacao)
KIT_TEM_MEMBRO(loc)
KIT_TEM_MEMBRO(solicitacao)
#undef KIT_TEM_MEMBRO
template <class T>
concept TemMembro_idRec = requires(T& t) {
  t.idRec();
  t.SetidRec(QString());
};

template <class T>
QString MembrosOferecidos()
{
  QStringList r;
  const std::pair<bool, const char*> membros[] = {
      {TemMembro_idRec<T>, "idRec"},         {TemMembro_status<T>, "status"},
      {TemMembro_politicaRetentativa<T>, "politicaRetentativa"}, {TemMembro_valor<T>, "valor"},
      {TemMembro_dadosQR<T>, "dadosQR"},     {TemMembro_vinculo<T>, "vinculo"},
      {TemMembro_pagador<T>, "pagador"},     {TemMembro_recebedor<T>, "recebedor"},
      {TemMembro_ativacao<T>, "ativacao"},   {TemMembro_calendario<T>, "calendario"},
      {TemMembro_encerramento<T>, "encerramento"}, {TemMembro_atualizacao<T>, "atualizacao"},
      {TemMembro_loc<T>, "loc"},             {TemMembro_solicitacao<T>, "solicitacao"}};
  for (const auto& [tem, nome] : membros)
    if (tem) r << QLatin1String(nome);
  return r.join(u' ');
}

TEST(Schemas, CadaRecorrenciaOfereceSoOsSeusMembros)
{
  EXPECT_EQ(MembrosOferecidos<TKitPIXRecSolicitada>(),
            "politicaRetentativa valor vinculo recebedor ativacao calendario loc");
  EXPECT_EQ(MembrosOferecidos<TKitPIXRecRevisada>(), "status vinculo ativacao calendario loc");
  EXPECT_EQ(MembrosOferecidos<TKitPIXRecGerada>(),
            "idRec status valor vinculo recebedor ativacao calendario encerramento atualizacao loc");
  EXPECT_EQ(MembrosOferecidos<TKitPIXRecCompleta>(),
            "idRec status politicaRetentativa valor dadosQR vinculo pagador recebedor ativacao calendario "
            "encerramento atualizacao loc solicitacao");
  // Those it does not offer are still written and read back.
  const QString json = QStringLiteral(R"({"idRec":"RR1","status":"CRIADA","dadosQR":{"pixCopiaECola":"000201"},"loc":3})");
  TKitPIXRecRevisada revisada;
  revisada.SetAsJSON(json);
  EXPECT_EQ(revisada.AsJSON(), json);
  TKitPIXRecGerada gerada;
  const QString completa = QStringLiteral(R"({"idRec":"RR1","politicaRetentativa":"NAO_PERMITE","pagador":{"cpf":"12345678909"},)"
                                          R"("solicitacao":{"idSolicRec":"SC1"}})");
  gerada.SetAsJSON(completa);
  EXPECT_EQ(gerada.AsJSON(), completa);
}

// The listing parameters of recurrences take a CPF or CNPJ of its exact length only; answers are read as they come.
TEST(Schemas, ParametrosDeRecorrenciasComDocumentoDeTamanhoExato)
{
  TKitPIXRecConsultaParametros p;
  const struct {
    const char* nome;
    void (TKitPIXRecConsultaParametros::*set)(const QString&);
    const QString& (TKitPIXRecConsultaParametros::*get)() const;
    QString bom, ruim;
    const char* mensagem;
  } casos[] = {
      {"cpf", &TKitPIXRecConsultaParametros::Setcpf, &TKitPIXRecConsultaParametros::cpf, QString(11, '1'),
       QString(10, '1'), "Campo CPF deve conter 11 caracteres"},
      {"cnpj", &TKitPIXRecConsultaParametros::Setcnpj, &TKitPIXRecConsultaParametros::cnpj, QString(14, '2'),
       QString(15, '2'), "Campo CNPJ deve conter 14 caracteres"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    (p.*c.set)(c.bom);
    try {
      (p.*c.set)(c.ruim);
      ADD_FAILURE();
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ((p.*c.get)(), c.bom) << "the old value stays";
  }
  EXPECT_EQ(p.AsJSON(), QStringLiteral(R"({"parametros":{"cpf":"11111111111","cnpj":"22222222222222"}})"));
  p.SetAsJSON(R"({"parametros":{"cpf":"123"}})");
  EXPECT_EQ(p.cpf(), QStringLiteral("123"));
  // Any one member makes them not empty, and Clear empties it again.
  const std::function<void(TKitPIXRecConsultaParametros&)> umMembro[] = {
      [](TKitPIXRecConsultaParametros& q) { q.inicio = bv::EncodeDate(2030, 1, 1); },
      [](TKitPIXRecConsultaParametros& q) { q.fim = bv::EncodeDate(2030, 1, 1); },
      [](TKitPIXRecConsultaParametros& q) { q.locationPresente = true; },
      [](TKitPIXRecConsultaParametros& q) { q.Setcpf(QString(11, '1')); },
      [](TKitPIXRecConsultaParametros& q) { q.Setcnpj(QString(14, '2')); },
      [](TKitPIXRecConsultaParametros& q) { q.recebedor.Setconvenio(QStringLiteral("C1")); },
      [](TKitPIXRecConsultaParametros& q) { q.paginacao.paginaAtual = 1; },
  };
  for (size_t i = 0; i < std::size(umMembro); ++i) {
    TKitPIXRecConsultaParametros q;
    umMembro[i](q);
    EXPECT_FALSE(q.IsEmpty()) << "member " << i;
    q.Clear();
    EXPECT_TRUE(q.IsEmpty()) << "member " << i;
  }
}

// Each code of an enumeration against its API text, all in their order: written as the text, read back in
// any case and with spaces around; the first member has none and an unknown text reads as it.
template <class E>
void ConfereTextos(std::initializer_list<std::pair<E, const char*>> tabela)
{
  SCOPED_TRACE(typeid(E).name());
  EXPECT_EQ(PIXEnumToString(E(0)), QString());
  int ordem = 1;
  for (const auto& [e, texto] : tabela) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(int(e), ordem++);
    EXPECT_EQ(PIXEnumToString(e), QLatin1String(texto));
    EXPECT_EQ(StringToPIXEnum<E>(QStringLiteral(" %1 ").arg(QLatin1String(texto).toString().toLower())), e);
  }
  EXPECT_EQ(PIXEnumToString(E(ordem)), QString()) << "no text beyond the table";
  EXPECT_EQ(StringToPIXEnum<E>(QStringLiteral("OUTRO")), E(0));
}

TEST(Schemas, CodigosDeRecorrenciaECobrancaRecorrenteETextos)
{
  using Cob = TKitPIXStatusCobranca;
  ConfereTextos<Cob>({{Cob::stcATIVA, "ATIVA"}, {Cob::stcCONCLUIDA, "CONCLUIDA"},
                      {Cob::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, "REMOVIDA_PELO_USUARIO_RECEBEDOR"},
                      {Cob::stcREMOVIDA_PELO_PSP, "REMOVIDA_PELO_PSP"}});
  using Dev = TKitPIXStatusDevolucao;
  ConfereTextos<Dev>({{Dev::stdEM_PROCESSAMENTO, "EM_PROCESSAMENTO"}, {Dev::stdDEVOLVIDO, "DEVOLVIDO"},
                      {Dev::stdNAO_REALIZADO, "NAO_REALIZADO"}});
  using Nat = TKitPIXNaturezaDevolucao;
  ConfereTextos<Nat>({{Nat::ndORIGINAL, "ORIGINAL"}, {Nat::ndRETIRADA, "RETIRADA"}});
  using Ag = TKitPIXModalidadeAgente;
  ConfereTextos<Ag>({{Ag::maAGTEC, "AGTEC"}, {Ag::maAGTOT, "AGTOT"}, {Ag::maAGPSS, "AGPSS"}});
  using Tipo = TKitPIXTipoCobranca;
  ConfereTextos<Tipo>({{Tipo::tcoCob, "cob"}, {Tipo::tcoCobV, "cobv"}, {Tipo::tcoCobR, "cobr"}});
  using Per = TKitPIXPeriodicidade;
  ConfereTextos<Per>({{Per::perSEMANAL, "SEMANAL"}, {Per::perMENSAL, "MENSAL"}, {Per::perTRIMESTRAL, "TRIMESTRAL"},
                      {Per::perSEMESTRAL, "SEMESTRAL"}, {Per::perANUAL, "ANUAL"}});
  using R = TKitPIXStatusRegistroCobranca;
  ConfereTextos<R>({{R::srcCRIADA, "CRIADA"}, {R::srcATIVA, "ATIVA"}, {R::srcCONCLUIDA, "CONCLUIDA"},
                    {R::srcEXPIRADA, "EXPIRADA"}, {R::srcREJEITADA, "REJEITADA"}, {R::srcCANCELADA, "CANCELADA"}});
  using T = TKitPIXRetentativa;
  ConfereTextos<T>({{T::rttNAO_PERMITE, "NAO_PERMITE"}, {T::rttPERMITE_3R_7D, "PERMITE_3R_7D"}});
  using C = TKitPIXTipoTentativaCobranca;
  ConfereTextos<C>({{C::ttcAGND, "AGND"}, {C::ttcNTAG, "NTAG"}, {C::ttcRIFL, "RIFL"}});
  using S = TKitPIXStatusTentativaCobranca;
  ConfereTextos<S>({{S::steSOLICITADA, "SOLICITADA"}, {S::steAGENDADA, "AGENDADA"}, {S::stePAGA, "PAGA"},
                    {S::steCANCELADA, "CANCELADA"}, {S::steREJEITADA, "REJEITADA"}, {S::steEXPIRADA, "EXPIRADA"}});
  using Rec = TKitPIXStatusRecorrencia;
  ConfereTextos<Rec>({{Rec::strCRIADA, "CRIADA"}, {Rec::strAPROVADA, "APROVADA"}, {Rec::strREJEITADA, "REJEITADA"},
                      {Rec::strEXPIRADA, "EXPIRADA"}, {Rec::strCANCELADA, "CANCELADA"}});
  using Conta = TKitPIXTipoConta;
  ConfereTextos<Conta>({{Conta::ptcCORRENTE, "CORRENTE"}, {Conta::ptcPOUPANCA, "POUPANCA"}, {Conta::ptcPAGAMENTO, "PAGAMENTO"}});
  using Rej = TKitPIXCodRejeicao;
  ConfereTextos<Rej>({{Rej::crjAP13, "AP13"}, {Rej::crjAP14, "AP14"}});
  using Can = TKitPIXCodCancelamento;
  ConfereTextos<Can>({{Can::cclACCL, "ACCL"}, {Can::cclCPCL, "CPCL"}, {Can::cclDCSD, "DCSD"}, {Can::cclERSL, "ERSL"},
                      {Can::cclFRUD, "FRUD"}, {Can::cclPCFD, "PCFD"}, {Can::cclSLCR, "SLCR"}, {Can::cclSLDB, "SLDB"}});
  using Sol = TKitPIXSolicitante;
  ConfereTextos<Sol>({{Sol::sttPSP_PAGADOR, "PSP_PAGADOR"}, {Sol::sttUSUARIO_PAGADOR, "USUARIO_PAGADOR"},
                      {Sol::sttPSP_RECEBEDOR, "PSP_RECEBEDOR"}, {Sol::sttUSUARIO_RECEBEDOR, "USUARIO_RECEBEDOR"}});
  using J = TKitPIXJornada;
  ConfereTextos<J>({{J::jorJORNADA_1, "JORNADA_1"}, {J::jorJORNADA_2, "JORNADA_2"}, {J::jorJORNADA_3, "JORNADA_3"},
                    {J::jorJORNADA_4, "JORNADA_4"}, {J::jorAGUARDANDO_DEFINICAO, "AGUARDANDO_DEFINICAO"}});
  using Ssr = TKitPIXStatusSolicitacaoRecorrencia;
  ConfereTextos<Ssr>({{Ssr::ssrCRIADA, "CRIADA"}, {Ssr::ssrENVIADA, "ENVIADA"}, {Ssr::ssrRECEBIDA, "RECEBIDA"},
                      {Ssr::ssrREJEITADA, "REJEITADA"}, {Ssr::ssrACEITA, "ACEITA"}, {Ssr::ssrEXPIRADA, "EXPIRADA"},
                      {Ssr::ssrCANCELADA, "CANCELADA"}});
}

// A history list: New and Add append (Add giving the index), Insert puts an entry at its place, an entry
// is replaced by its index; an index outside the list is refused. Written as an array of bare objects.
TEST(Schemas, HistoricoDeAtualizacoesPorIndice)
{
  using R = TKitPIXStatusRecorrencia;
  TKitPIXRecBase r;
  TKitPIXRecHistoricoAtualizacao& h = r.atualizacao;
  const auto entrada = [](R status) {
    auto e = std::make_unique<TKitPIXRecAtualizacao>();
    e->status = status;
    return e;
  };
  h.New().status = R::strCRIADA;
  EXPECT_EQ(h.Add(entrada(R::strCANCELADA)), 1);
  h.Insert(1, entrada(R::strAPROVADA));
  h.Insert(3, entrada(R::strEXPIRADA));
  h.SetItems(3, entrada(R::strREJEITADA));
  EXPECT_EQ(r.AsJSON(), QStringLiteral(R"({"atualizacao":[{"status":"CRIADA"},{"status":"APROVADA"},)"
                                       R"({"status":"CANCELADA"},{"status":"REJEITADA"}]})"));
  EXPECT_THROW(h.Items(4), bv::Exception);
  EXPECT_THROW(h.Items(-1), bv::Exception);
  EXPECT_THROW(h.SetItems(4, entrada(R::strCRIADA)), bv::Exception);
  EXPECT_THROW(h.Insert(5, entrada(R::strCRIADA)), bv::Exception);
  EXPECT_EQ(h.Count(), 4);
  // An entry is empty while its status is none and its moment zero.
  TKitPIXRecAtualizacao vazia;
  EXPECT_TRUE(vazia.IsEmpty());
  vazia.data = TDateTime(45000.5);
  EXPECT_FALSE(vazia.IsEmpty());
  vazia.Clear();
  vazia.status = R::strCRIADA;
  EXPECT_FALSE(vazia.IsEmpty());
  // The list assignment fills each new entry through the entry's AssignSchema, over what the list held; an
  // entry given an entry of another history's class keeps what it held.
  TKitPIXRecBase lida;
  lida.SetAsJSON(R"({"atualizacao":[{"status":"CRIADA","data":"2024-01-02T03:04:05.006Z"},{"status":"APROVADA"}]})");
  TKitPIXSchemaArray& comoLista = h;
  comoLista.Assign(lida.atualizacao);
  EXPECT_EQ(h.AsJSON(), lida.atualizacao.AsJSON());
  TKitPIXCobRAtualizacao outra;
  outra.status = TKitPIXStatusRegistroCobranca::srcATIVA;
  TKitPIXSchema& primeira = h.Items(0);
  primeira.AssignSchema(outra);
  EXPECT_EQ(h.Items(0).status, R::strCRIADA);
  EXPECT_EQ(PIXDataHora(h.Items(0).data), QStringLiteral("2024-01-02T03:04:05.006Z"));
}

// The parts of a recurrence keep the first 35 characters of the contract and its object and the first 105 of
// a rejection's or a cancellation's description; a text read from an answer is kept whole.
TEST(Schemas, TextosDasPartesDaRecorrenciaCortados)
{
  TKitPIXRecBase r;
  r.vinculo.Setcontrato(QString(40, u'c'));
  r.vinculo.Setobjeto(QString(40, u'o'));
  r.encerramento.rejeicao.Setdescricao(QString(110, u'r'));
  r.encerramento.cancelamento.Setdescricao(QString(110, u'x'));
  EXPECT_EQ(r.vinculo.contrato(), QString(35, u'c'));
  EXPECT_EQ(r.vinculo.objeto(), QString(35, u'o'));
  EXPECT_EQ(r.encerramento.rejeicao.descricao(), QString(105, u'r'));
  EXPECT_EQ(r.encerramento.cancelamento.descricao(), QString(105, u'x'));
  TKitPIXRecBase lida;
  lida.SetAsJSON(QStringLiteral(R"({"vinculo":{"contrato":"%1"},"encerramento":{"cancelamento":{"descricao":"%2"}}})")
                     .arg(QString(40, u'c'), QString(110, u'x')));
  EXPECT_EQ(lida.vinculo.contrato().size(), 40);
  lida.vinculo.Setcontrato(lida.vinculo.contrato());
  EXPECT_EQ(lida.vinculo.contrato().size(), 40) << "the value it holds, set again, is left as it stands";
  EXPECT_EQ(lida.encerramento.cancelamento.descricao().size(), 110);
}

// A rejection or a cancellation holding any one of its fields is written, alone, inside the closing.
TEST(Schemas, AClosingPartHoldingOneFieldIsWritten)
{
  const struct {
    const char* caso;
    std::function<void(TKitPIXRecEncerramento&)> define;
    const char* json;
  } casos[] = {
      {"rejection code", [](TKitPIXRecEncerramento& e) { e.rejeicao.codigo = TKitPIXCodRejeicao::crjAP13; },
       R"({"encerramento":{"rejeicao":{"codigo":"AP13"}}})"},
      {"rejection text", [](TKitPIXRecEncerramento& e) { e.rejeicao.Setdescricao(QStringLiteral("r")); },
       R"({"encerramento":{"rejeicao":{"descricao":"r"}}})"},
      {"cancellation code", [](TKitPIXRecEncerramento& e) { e.cancelamento.codigo = TKitPIXCodCancelamento::cclACCL; },
       R"({"encerramento":{"cancelamento":{"codigo":"ACCL"}}})"},
      {"cancellation text", [](TKitPIXRecEncerramento& e) { e.cancelamento.Setdescricao(QStringLiteral("c")); },
       R"({"encerramento":{"cancelamento":{"descricao":"c"}}})"},
      {"cancellation requester",
       [](TKitPIXRecEncerramento& e) { e.cancelamento.solicitante = TKitPIXSolicitante::sttPSP_PAGADOR; },
       R"({"encerramento":{"cancelamento":{"solicitante":"PSP_PAGADOR"}}})"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKitPIXRecBase r;
    c.define(r.encerramento);
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_EQ(r.AsJSON(), QString::fromLatin1(c.json));
  }
}

// A recurrence holding any one member of its own, of its value, its QR data, its activation or its payer
// (the account type too, which the payer does not offer) is not empty and writes that member alone.
TEST(Schemas, ARecurrenceHoldingOneMemberIsWritten)
{
  const struct {
    const char* caso;
    std::function<void(TKitPIXRecBase&)> define;
    const char* json;
  } casos[] = {
      {"status", [](TKitPIXRecBase& r) { r.status = TKitPIXStatusRecorrencia::strCRIADA; }, R"({"status":"CRIADA"})"},
      {"retry policy", [](TKitPIXRecBase& r) { r.politicaRetentativa = TKitPIXRetentativa::rttNAO_PERMITE; },
       R"({"politicaRetentativa":"NAO_PERMITE"})"},
      {"minimum value", [](TKitPIXRecBase& r) { r.valor.valorMinimoRecebedor = Currency(2.5); },
       R"({"valor":{"valorMinimoRecebedor":"2.50"}})"},
      {"QR journey", [](TKitPIXRecBase& r) { r.dadosQR.jornada = TKitPIXJornada::jorJORNADA_1; },
       R"({"dadosQR":{"jornada":"JORNADA_1"}})"},
      {"activation journey", [](TKitPIXRecBase& r) { r.ativacao.tipoJornada = TKitPIXJornada::jorAGUARDANDO_DEFINICAO; },
       R"({"ativacao":{"tipoJornada":"AGUARDANDO_DEFINICAO"}})"},
      {"payer's account type",
       [](TKitPIXRecBase& r) { static_cast<TKitPIXRecParticipante&>(r.pagador).tipoConta = TKitPIXTipoConta::ptcPAGAMENTO; },
       R"({"pagador":{"tipoConta":"PAGAMENTO"}})"},
      {"receiver", [](TKitPIXRecBase& r) { r.recebedor.Setconvenio(QStringLiteral("C1")); },
       R"({"recebedor":{"convenio":"C1"}})"},
      {"link", [](TKitPIXRecBase& r) { r.vinculo.Setcontrato(QStringLiteral("K1")); }, R"({"vinculo":{"contrato":"K1"}})"},
      {"calendar", [](TKitPIXRecBase& r) { r.calendario.periodicidade = TKitPIXPeriodicidade::perMENSAL; },
       R"({"calendario":{"periodicidade":"MENSAL"}})"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TKitPIXRecBase r;
    c.define(r);
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_EQ(r.AsJSON(), QString::fromLatin1(c.json));
    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
  }
}

// A recurrence's link holding only its debtor, and a received PIX holding only its time's zone, are not empty.
TEST(Schemas, ALinkWithOnlyItsDebtorAndAPixWithOnlyItsZoneAreNotEmpty)
{
  TKitPIXRecVinculo vinculo;
  EXPECT_TRUE(vinculo.IsEmpty());
  vinculo.devedor.Setnome(QStringLiteral("Maria"));
  EXPECT_FALSE(vinculo.IsEmpty());
  EXPECT_EQ(vinculo.AsJSON(), QStringLiteral(R"({"vinculo":{"devedor":{"nome":"Maria"}}})"));
  TKitPIX pix;
  EXPECT_TRUE(pix.IsEmpty());
  pix.horario_Bias = 180;
  EXPECT_FALSE(pix.IsEmpty());
}

// The participants and the parts of a recurrence, and the parameters and answer of a recurrence listing, copy
// through nothing but their own Assign: AssignSchema refuses under the class's name.
TEST(Schemas, ParticipantesEPartesDaRecorrenciaRecusamAssignSchema)
{
  TKitPIXRecDevedor devedor;
  TKitPIXRecRecebedor recebedor;
  TKitPIXRecPagador pagador;
  TKitPIXRecDestinatario destinatario;
  TKitPIXRecSolicRecebedor solicRecebedor;
  TKitPIXCobRRecebedor cobrRecebedor;
  TKitPIXRecVinculo vinculo;
  TKitPIXRecValor valor;
  TKitPIXRecRejeicao rejeicao;
  TKitPIXRecCancelamento cancelamento;
  TKitPIXRecEncerramento encerramento;
  TKitPIXRecDadosJornada dadosJornada;
  TKitPIXRecDadosQR dadosQR;
  TKitPIXRecAtivacao ativacao;
  TKitPIXRecConsultaParametros parametros;
  TKitPIXRecsConsultadas consultadas;
  const std::pair<TKitPIXSchema*, const char*> recusam[] = {
      {&devedor, "TKitPIXRecDevedor"},         {&recebedor, "TKitPIXRecRecebedor"},
      {&pagador, "TKitPIXRecPagador"},         {&destinatario, "TKitPIXRecDestinatario"},
      {&solicRecebedor, "TKitPIXRecSolicRecebedor"}, {&cobrRecebedor, "TKitPIXCobRRecebedor"},
      {&vinculo, "TKitPIXRecVinculo"},         {&valor, "TKitPIXRecValor"},
      {&rejeicao, "TKitPIXRecRejeicao"},       {&cancelamento, "TKitPIXRecCancelamento"},
      {&encerramento, "TKitPIXRecEncerramento"}, {&dadosJornada, "TKitPIXRecDadosJornada"},
      {&dadosQR, "TKitPIXRecDadosQR"},         {&ativacao, "TKitPIXRecAtivacao"},
      {&parametros, "TKitPIXRecConsultaParametros"}, {&consultadas, "TKitPIXRecsConsultadas"},
  };
  for (const auto& [s, classe] : recusam) {
    SCOPED_TRACE(classe);
    try {
      s->AssignSchema(*s);
      ADD_FAILURE() << "copied";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Método AssignSchema não implementado para Classe %1").arg(QLatin1String(classe)));
    }
  }
}

// A recurring charge with its business-day flag as cleared and one member or nested group alone is a charge
// to write, whichever that is; the plain members are written before the flag, the groups after it.
TEST(SchemasCobR, EachMemberOrNestedGroupAloneIsAChargeToWrite)
{
  const char* membros[] = {
      R"("idRec":"R1")",
      R"("txid":"T1")",
      R"("politicaRetentativa":"NAO_PERMITE")",
      R"("status":"ATIVA")",
      R"("infoAdicional":"Mensalidade")",
  };
  // Read and written back whole, with a member of the base beside it.
  const auto idaEVolta = [](const QString& json) {
    SCOPED_TRACE(json.toStdString());
    TKitPIXCobRCompleta c;
    c.SetAsJSON(json);
    EXPECT_FALSE(c.IsEmpty());
    EXPECT_EQ(c.AsJSON(), json);
  };
  for (const char* m : membros) idaEVolta(QStringLiteral(R"({%1,"ajusteDiaUtil":true})").arg(QString::fromUtf8(m)));
  const char* grupos[] = {
      R"("devedor":{"nome":"Ana"})",
      R"("recebedor":{"nome":"Loja"})",
      R"("calendario":{"dataDeVencimento":"2024-05-10"})",
      R"("valor":{"original":"89.90"})",
      R"("encerramento":{"rejeicao":{"codigo":"AP13","descricao":"x"}})",
      R"("atualizacao":[{"status":"CRIADA","data":"2024-05-01T10:00:00.000Z"}])",
      R"("tentativas":[{"tipo":"AGND"}])",
      R"("pix":[{"endToEndId":"E12345678202405101200abcdef12345","valor":"89.90","horario":"2024-05-10T12:00:00.000Z","infoPagador":""}])",
  };
  for (const char* g : grupos) idaEVolta(QStringLiteral(R"({"ajusteDiaUtil":true,%1})").arg(QString::fromUtf8(g)));
}

// A recurring charge: "ajusteDiaUtil" written by every non-empty charge and read false when absent; the note
// cut to 140 characters when set, kept whole when read; an attempt's settlement day written alone; codes read
// in any case, an unknown one as none.
TEST(SchemasCobR, AdjustmentFlagNoteAttemptsAndCodes)
{
  TKitPIXCobRBase c;
  c.Clear();
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_TRUE(c.ajusteDiaUtil);
  c.ajusteDiaUtil = false;
  EXPECT_FALSE(c.IsEmpty());
  EXPECT_EQ(c.AsJSON(), QStringLiteral(R"({"ajusteDiaUtil":false})"));

  const QString longa(200, u'x');
  c.SetinfoAdicional(longa);
  EXPECT_EQ(c.infoAdicional(), longa.left(140));
  TKitPIXCobRCompleta lida;
  lida.SetAsJSON(QStringLiteral(R"({"txid":"T1","status":"ativa","politicaRetentativa":"PENDENTE","infoAdicional":")") +
                 longa + QStringLiteral(R"(","tentativas":[{"tipo":"rifl","status":"paga","dataLiquidacao":"2024-05-10"}]})"));
  EXPECT_FALSE(lida.ajusteDiaUtil);
  EXPECT_EQ(lida.infoAdicional(), longa);
  lida.SetinfoAdicional(longa);
  EXPECT_EQ(lida.infoAdicional(), longa) << "the note it holds, set again, is left whole";
  EXPECT_EQ(lida.status, TKitPIXStatusRegistroCobranca::srcATIVA);
  EXPECT_EQ(lida.politicaRetentativa, TKitPIXRetentativa::rttNENHUM);
  ASSERT_EQ(lida.tentativas.Count(), 1);
  EXPECT_EQ(lida.tentativas.Items(0).tipo, TKitPIXTipoTentativaCobranca::ttcRIFL);
  EXPECT_EQ(lida.tentativas.Items(0).status, TKitPIXStatusTentativaCobranca::stePAGA);
  EXPECT_EQ(lida.tentativas.Items(0).dataLiquidacao.Val, bv::EncodeDate(2024, 5, 10).Val);

  TKitPIXCobRTentativa t;
  t.tipo = TKitPIXTipoTentativaCobranca::ttcAGND;
  t.dataLiquidacao = TDateTime(bv::EncodeDate(2024, 5, 10).Val + 0.625);
  EXPECT_EQ(t.AsJSON(), QStringLiteral(R"({"tipo":"AGND","dataLiquidacao":"2024-05-10"})"));

  // In Central Bank mode the ids are checked as they are set and a refused one keeps the old value; outside
  // it they are stored trimmed, an attempt's end-to-end id as given.
  const QString idRec = QStringLiteral("RN") + QString(27, u'1'), txid(26, u'T'), e2e(32, u'E');
  for (const bool bacen : {true, false}) {
    SCOPED_TRACE(bacen);
    TKitPIXCobRBase b;
    b.SetIsBacen(bacen);
    b.SetidRec(QStringLiteral(" ") + idRec);
    b.SettxId(txid + QStringLiteral(" "));
    EXPECT_EQ(b.idRec(), idRec);
    EXPECT_EQ(b.txId(), txid);
    TKitPIXCobRTentativa a;
    a.SetIsBacen(bacen);
    a.SetendToEndId(e2e);
    if (bacen) {
      EXPECT_THROW(b.SetidRec(QStringLiteral("RX") + QString(27, u'1')), EKitPixException);
      EXPECT_THROW(b.SettxId(QStringLiteral("curto")), EKitPixException);
      EXPECT_THROW(a.SetendToEndId(QString(31, u'E')), EKitPixException);
      try {
        a.SetendToEndId(QStringLiteral("E1"));
        ADD_FAILURE() << "a short end-to-end id taken";
      } catch (const EKitPixException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("EndToEndIdentification deve ser 32 caracteres alfanuméricos"));
      }
      EXPECT_EQ(b.idRec(), idRec);
      EXPECT_EQ(b.txId(), txid);
      EXPECT_EQ(a.endToEndId(), e2e);
    } else {
      b.SetidRec(QStringLiteral(" RX1 "));
      b.SettxId(QStringLiteral(" curto "));
      a.SetendToEndId(QStringLiteral(" E1 "));
      EXPECT_EQ(b.idRec(), QStringLiteral("RX1"));
      EXPECT_EQ(b.txId(), QStringLiteral("curto"));
      EXPECT_EQ(a.endToEndId(), QStringLiteral(" E1 "));
    }
  }

  // Copying goes through the same write accessors: a Central Bank copy refuses an id its source took
  // outside the rules, and a note read whole is cut on the copy.
  TKitPIXCobRBase solta;
  solta.SettxId(QStringLiteral("curto"));
  TKitPIXCobRTentativa tentativaSolta;
  tentativaSolta.SetendToEndId(QStringLiteral("E1"));
  TKitPIXCobRBase copiaBacen;
  copiaBacen.SetIsBacen(true);
  TKitPIXSchema& comoSchema = copiaBacen;
  EXPECT_THROW(comoSchema.AssignSchema(solta), EKitPixException);
  TKitPIXCobRTentativa tentativaCopia;
  tentativaCopia.SetIsBacen(true);
  EXPECT_THROW(tentativaCopia.Assign(tentativaSolta), EKitPixException);
  TKitPIXCobRCompleta nota;
  nota.SetAsJSON(QStringLiteral(R"({"infoAdicional":")") + longa + QStringLiteral(R"(","status":"ATIVA"})"));
  copiaBacen.Assign(nota);
  EXPECT_EQ(copiaBacen.infoAdicional(), longa.left(140));
  EXPECT_FALSE(copiaBacen.ajusteDiaUtil);
  EXPECT_EQ(copiaBacen.status, TKitPIXStatusRegistroCobranca::srcATIVA);

  const QString lista = QStringLiteral(
      R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-31T23:59:59.000Z","idRec":"R1",)"
      R"("cnpj":"11222333000181","status":"ATIVA","paginacao":{"paginaAtual":1,"itensPorPagina":50,)"
      R"("quantidadeDePaginas":2,"quantidadeTotalDeItens":51}},"cobsr":[{"txid":"T1","ajusteDiaUtil":true},)"
      R"({"txid":"T2","ajusteDiaUtil":false}]})");
  TKitPIXCobsRConsultadas r;
  r.SetAsJSON(lista);
  EXPECT_EQ(r.parametros.inicio.Val, bv::EncodeDate(2024, 5, 1).Val);
  EXPECT_EQ(r.parametros.status, TKitPIXStatusRegistroCobranca::srcATIVA);
  EXPECT_EQ(r.parametros.cnpj, QStringLiteral("11222333000181"));
  EXPECT_EQ(r.parametros.paginacao.quantidadeTotalDeItens, 51);
  ASSERT_EQ(r.cobsr.Count(), 2);
  EXPECT_TRUE(r.cobsr.Items(0).ajusteDiaUtil);
  EXPECT_FALSE(r.cobsr.Items(1).ajusteDiaUtil);
  TKitPIXCobsRConsultadas copia;
  copia.SetAsJSON(r.AsJSON());
  EXPECT_EQ(copia.AsJSON(), r.AsJSON());
  EXPECT_EQ(copia.cobsr.Items(1).txId(), QStringLiteral("T2"));
}

// An attempt holding any one of its members alone is not empty; cleared, it is empty again.
TEST(SchemasCobR, AnAttemptWithOneMemberIsNotEmpty)
{
  const struct {
    const char* membro;
    std::function<void(TKitPIXCobRTentativa&)> poe;
  } casos[] = {
      {"endToEndId", [](TKitPIXCobRTentativa& t) { t.SetendToEndId(QStringLiteral("E1")); }},
      {"tipo", [](TKitPIXCobRTentativa& t) { t.tipo = TKitPIXTipoTentativaCobranca::ttcNTAG; }},
      {"status", [](TKitPIXCobRTentativa& t) { t.status = TKitPIXStatusTentativaCobranca::steAGENDADA; }},
      {"dataLiquidacao", [](TKitPIXCobRTentativa& t) { t.dataLiquidacao = bv::EncodeDate(2024, 5, 10); }},
      {"rejeicao", [](TKitPIXCobRTentativa& t) { t.rejeicao.Setdescricao(QStringLiteral("Saldo")); }},
      {"atualizacao",
       [](TKitPIXCobRTentativa& t) {
         t.atualizacao.New().status = TKitPIXStatusTentativaCobranca::steSOLICITADA;
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.membro);
    TKitPIXCobRTentativa t;
    EXPECT_TRUE(t.IsEmpty());
    c.poe(t);
    EXPECT_FALSE(t.IsEmpty());
    t.Clear();
    EXPECT_TRUE(t.IsEmpty());
  }
}

// The received PIX and its refunds: texts cut at 140 characters, ids and keys checked by their setters (the old
// value kept on a refusal), while what is read from an answer or an INI file goes in as it stands.
TEST(SchemasPix, RefundAndReceivedTextsCutCheckedAndReadAsTheyStand)
{
  const QString longo = QString(100, QLatin1Char('a')) + QString(50, QLatin1Char('b'));
  TKitPIXDevolucaoSolicitada solicitada;
  TKitPIXDevolucao devolucao;
  TKitPIX pix;
  const struct {
    const char* campo;
    std::function<void(const QString&)> grava;
    std::function<QString()> valor;
    std::function<void()> le;
  } textos[] = {
      {"descricao", [&](const QString& v) { solicitada.Setdescricao(v); }, [&] { return solicitada.descricao(); },
       [&] { solicitada.SetAsJSON(QStringLiteral(R"({"descricao":"%1"})").arg(longo)); }},
      {"motivo", [&](const QString& v) { devolucao.Setmotivo(v); }, [&] { return devolucao.motivo(); },
       [&] { devolucao.SetAsJSON(QStringLiteral(R"({"motivo":"%1"})").arg(longo)); }},
      {"infoPagador", [&](const QString& v) { pix.SetinfoPagador(v); }, [&] { return pix.infoPagador(); },
       [&] { pix.SetAsJSON(QStringLiteral(R"({"infoPagador":"%1"})").arg(longo)); }},
  };
  for (const auto& k : textos) {
    SCOPED_TRACE(k.campo);
    k.grava(longo);
    EXPECT_EQ(k.valor(), longo.left(140));
    k.le();
    EXPECT_EQ(k.valor(), longo);
  }
  solicitada.LoadFromIni(QStringLiteral("[DevolucaoSolicitada]\ndescricao=%1\nvalor=3.14159\n").arg(longo));
  EXPECT_EQ(solicitada.descricao(), longo);
  EXPECT_EQ(solicitada.valor.Raw(), 31416) << "four decimals";

  // Central Bank rules: each refusal raises its message and keeps what was there.
  TKitPIXParametrosConsultaPix parametros;
  for (TKitPIXSchema* s : std::initializer_list<TKitPIXSchema*>{&devolucao, &pix, &parametros}) s->SetIsBacen(true);
  devolucao.Setid(QStringLiteral("  D1  "));
  EXPECT_EQ(devolucao.id(), QStringLiteral("D1"));
  pix.Setchave(QStringLiteral("loja@pix.com.br"));
  pix.SetendToEndId(QString(32, QLatin1Char('E')));
  parametros.Settxid(QStringLiteral(" T1 "));
  EXPECT_EQ(parametros.txid(), QStringLiteral("T1"));
  const QString e2e = QStringLiteral("EndToEndIdentification deve ser 32 caracteres alfanuméricos");
  const struct {
    const char* caso;
    std::function<void()> grava;
    QString mensagem;
    std::function<QString()> valor;
    QString antes;
  } recusas[] = {
      {"refund id of 36", [&] { devolucao.Setid(QString(36, QLatin1Char('D'))); },
       PIXValidarTxId(QString(36, QLatin1Char('D')), 35, 1), [&] { return devolucao.id(); }, QStringLiteral("D1")},
      {"refund id with a hyphen", [&] { devolucao.Setid(QStringLiteral("D-1")); }, PIXValidarTxId(QStringLiteral("D-1"), 35, 1),
       [&] { return devolucao.id(); }, QStringLiteral("D1")},
      {"list txid of 36", [&] { parametros.Settxid(QString(36, QLatin1Char('T'))); },
       PIXValidarTxId(QString(36, QLatin1Char('T')), 35, 1), [&] { return parametros.txid(); }, QStringLiteral("T1")},
      {"key", [&] { pix.Setchave(QStringLiteral("não é chave")); }, QStringLiteral("Chave Inválida: não é chave"),
       [&] { return pix.chave(); }, QStringLiteral("loja@pix.com.br")},
      {"end-to-end id of 31", [&] { pix.SetendToEndId(QString(31, QLatin1Char('E'))); }, e2e,
       [&] { return pix.endToEndId(); }, QString(32, QLatin1Char('E'))},
  };
  for (const auto& k : recusas) {
    SCOPED_TRACE(k.caso);
    ASSERT_FALSE(k.mensagem.isEmpty());
    try {
      k.grava();
      ADD_FAILURE() << "not refused";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), k.mensagem);
    }
    EXPECT_EQ(k.valor(), k.antes);
  }
  // The key is checked outside those rules too; ids are kept as given.
  TKitPIX livre;
  EXPECT_THROW(livre.Setchave(QStringLiteral("não é chave")), EKitPixException);
  // The end-to-end id and the key are stored as given, blanks and all.
  livre.SetendToEndId(QStringLiteral(" E1 "));
  EXPECT_EQ(livre.endToEndId(), QStringLiteral(" E1 "));
  const QString aleatoria = QStringLiteral(" 7d9f0335-8dcc-4054-9bf9-0dbd61d36906 ");
  livre.Setchave(aleatoria);
  EXPECT_EQ(livre.chave(), aleatoria);
  TKitPIXDevolucao devolucaoLivre;
  devolucaoLivre.Setid(QStringLiteral(" D-1 "));
  EXPECT_EQ(devolucaoLivre.id(), QStringLiteral("D-1"));

  // An answer is read as it stands, in Central Bank mode as well.
  pix.SetAsJSON(QStringLiteral(R"({"endToEndId":"%1","chave":"não é chave","txid":"curto"})").arg(QString(31, QLatin1Char('E'))));
  EXPECT_EQ(pix.endToEndId(), QString(31, QLatin1Char('E')));
  EXPECT_EQ(pix.chave(), QStringLiteral("não é chave"));
  EXPECT_EQ(pix.txid(), QStringLiteral("curto"));
  devolucao.SetAsJSON(QStringLiteral(R"({"id":"D-1"})"));
  EXPECT_EQ(devolucao.id(), QStringLiteral("D-1"));
  parametros.SetAsJSON(QStringLiteral(R"({"parametros":{"txid":"T-1","cpf":"123"}})"));
  EXPECT_EQ(parametros.txid(), QStringLiteral("T-1"));
  EXPECT_EQ(parametros.cpf(), QStringLiteral("123"));

  // An empty time is read as none, its zone with it; a refund's other time keeps its own zone.
  TKitPIX semHora;
  semHora.SetAsJSON(QStringLiteral(R"({"endToEndId":"E1","horario":"","devolucoes":[{"id":"D1","horario":)"
                                   R"({"solicitacao":"","liquidacao":"2020-09-10T10:00:05.000-03:00"}}]})"));
  EXPECT_EQ(semHora.horario.Val, 0);
  EXPECT_EQ(semHora.horario_Bias, 0);
  ASSERT_EQ(semHora.devolucoes.Count(), 1);
  const TKitPIXHorario& h = semHora.devolucoes.Items(0).horario;
  EXPECT_EQ(h.solicitacao.Val, 0);
  EXPECT_EQ(h.solicitacao_Bias, 0);
  EXPECT_DOUBLE_EQ(h.liquidacao.Val, bv::EncodeDate(2020, 9, 10).Val + (10 * 3600 + 5) / 86400.0);
  EXPECT_EQ(h.liquidacao_Bias, 180);
  // A refund's times count as given while a zone is set, and go unwritten only with no time and no zone.
  TKitPIXHorario soZona;
  EXPECT_TRUE(soZona.IsEmpty());
  soZona.liquidacao_Bias = 180;
  EXPECT_FALSE(soZona.IsEmpty());
  EXPECT_EQ(soZona.AsJSON(), QStringLiteral(R"({"horario":{"solicitacao":"","liquidacao":""}})"));

  // A withdrawal of 0 and a provider of a short code are written, the code in eight digits; what cannot be read
  // gives no provider and no amount.
  TKitPIXComponentesValor partes;
  partes.saque.valor = Currency();
  partes.saque.modalidadeAgente = TKitPIXModalidadeAgente::maAGTEC;
  partes.saque.SetprestadorDoServicoDeSaque(123);
  EXPECT_EQ(partes.AsJSON(), QStringLiteral(R"({"componentesValor":{"saque":{"valor":"0.00","modalidadeAlteracao":0,)"
                                            R"("modalidadeAgente":"AGTEC","prestadorDeServicoDeSaque":"00000123"}}})"));
  partes.SetAsJSON(QStringLiteral(R"({"componentesValor":{"juros":{"valor":"x"},"saque":{"modalidadeAgente":"AGTOT",)"
                                  R"("prestadorDeServicoDeSaque":"abc"}}})"));
  EXPECT_EQ(partes.juros.valor, Currency());
  EXPECT_EQ(partes.saque.prestadorDoServicoDeSaque(), -1);
  EXPECT_EQ(partes.saque.modalidadeAgente, TKitPIXModalidadeAgente::maAGTOT);

  // A list answer with nothing in it still writes its parameters, zero times as empty texts.
  TKitPIXConsultados nada;
  EXPECT_FALSE(nada.IsEmpty());
  EXPECT_EQ(nada.AsJSON(), QStringLiteral(R"({"parametros":{"inicio":"","fim":"","txIdPresente":false,)"
                                          R"("devolucaoPresente":false}})"));
}

// A received PIX and a refund copy through the schema from their own class only, the refunds in order with
// their times; the list answer and its parameters copy whole with their own Assign, and the parameters clear
// whole, the paging included.
TEST(SchemasPix, AReceivedPixAndARefundCopyByClassAndTheListByItsAssign)
{
  TKitPIX fonte;
  fonte.SetAsJSON(R"({"endToEndId":"E12345678202009091221abcdef12345","txid":"T1","valor":"50.00",)"
                  R"("componentesValor":{"original":{"valor":"50.00"}},"chave":"loja@pix.com.br",)"
                  R"("horario":"2020-09-09T20:15:00.358Z","infoPagador":"Mesa 4","devolucoes":[{"valor":"5.00",)"
                  R"("id":"D2","status":"DEVOLVIDO","horario":{"solicitacao":"2020-09-10T10:00:00.000Z",)"
                  R"("liquidacao":"2020-09-10T10:00:05.000Z"}},{"valor":"7.00","id":"D1","motivo":"engano",)"
                  R"("status":"EM_PROCESSAMENTO","horario":{"solicitacao":"2020-09-11T10:00:00.000-03:00",)"
                  R"("liquidacao":"2020-09-11T10:00:09.000-03:00"}}]})");
  ASSERT_EQ(fonte.devolucoes.Count(), 2);
  TKitPIX copia;
  TKitPIXDevolucao devolucao;
  TKitPIXSchema& comoPix = copia;
  TKitPIXSchema& comoDevolucao = devolucao;
  comoPix.AssignSchema(fonte);
  EXPECT_EQ(copia.AsJSON(), fonte.AsJSON());
  comoDevolucao.AssignSchema(fonte.devolucoes.Items(1));
  EXPECT_EQ(devolucao.AsJSON(), fonte.devolucoes.Items(1).AsJSON());
  // Another class changes nothing.
  comoPix.AssignSchema(devolucao);
  EXPECT_EQ(copia.AsJSON(), fonte.AsJSON());
  comoDevolucao.AssignSchema(fonte);
  EXPECT_EQ(devolucao.id(), QStringLiteral("D1"));

  TKitPIXConsultados lida, consultados;
  lida.SetAsJSON(R"({"parametros":{"inicio":"2020-04-01T00:00:00.000Z","fim":"2020-04-01T23:59:59.000Z",)"
                 R"("txid":"T1","txIdPresente":true,"devolucaoPresente":true,"cnpj":"11222333000181",)"
                 R"("paginacao":{"itensPorPagina":100,"paginaAtual":1,"quantidadeDePaginas":2,)"
                 R"("quantidadeTotalDeItens":101}},"pix":[{"endToEndId":"E1","valor":"110.00",)"
                 R"("horario":"2020-09-09T20:15:00.358Z","infoPagador":""}]})");
  consultados.SetAsJSON(R"({"parametros":{"txid":"T9","cpf":"12345678909"},"pix":[{"endToEndId":"E8"},)"
                        R"({"endToEndId":"E9"}]})");
  consultados.Assign(lida);
  EXPECT_EQ(consultados.AsJSON(), lida.AsJSON());
  TKitPIXParametrosConsultaPix parametros;
  parametros.Settxid(QStringLiteral("T9"));
  parametros.Assign(lida.parametros);
  EXPECT_EQ(parametros.AsJSON(), lida.parametros.AsJSON());
  parametros.Clear();
  EXPECT_EQ(parametros.AsJSON(), TKitPIXParametrosConsultaPix().AsJSON()) << "every parameter gone, the paging too";
}

// A copy into a schema in Central Bank mode sets the ids through their checks: ids read unchecked from an
// answer are refused.
TEST(SchemasCobR, ACopyChecksTheIdsInCentralBankMode)
{
  const struct {
    const char* nome;
    std::function<void(bool)> copia;
  } casos[] = {
      {"idRec",
       [](bool bacen) {
         TKitPIXCobRCompleta fonte, destino;
         fonte.SetAsJSON(QStringLiteral(R"({"idRec":"RR123"})"));
         destino.SetIsBacen(bacen);
         destino.Assign(fonte);
       }},
      {"txid",
       [](bool bacen) {
         TKitPIXCobRCompleta fonte, destino;
         fonte.SetAsJSON(QStringLiteral(R"({"txid":"curto"})"));
         destino.SetIsBacen(bacen);
         destino.Assign(fonte);
       }},
      {"endToEndId",
       [](bool bacen) {
         TKitPIXCobRTentativa fonte, destino;
         fonte.SetAsJSON(QStringLiteral(R"({"endToEndId":"E1"})"));
         destino.SetIsBacen(bacen);
         destino.Assign(fonte);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NO_THROW(c.copia(false));
    EXPECT_THROW(c.copia(true), EKitPixException);
  }
}

// A recurring charge or attempt copies from its own class or a subclass and ignores another; the amount, the
// list parameters and the list answer keep the copy that refuses.
TEST(SchemasCobR, CopyingThroughTheSchemaByClass)
{
  TKitPIXCobRCompleta fonte;
  fonte.SettxId(QStringLiteral("T1"));
  fonte.ajusteDiaUtil = false;
  TKitPIXCobRBase base;
  TKitPIXSchema& comoBase = base;
  comoBase.AssignSchema(fonte);
  EXPECT_EQ(base.AsJSON(), QStringLiteral(R"({"txid":"T1","ajusteDiaUtil":false})"));
  TKitPIXCobRTentativa tentativa;
  tentativa.SetendToEndId(QStringLiteral("E1"));
  comoBase.AssignSchema(tentativa);
  EXPECT_EQ(base.txId(), QStringLiteral("T1")) << "another class changes nothing";
  TKitPIXCobRTentativa copia;
  TKitPIXSchema& comoTentativa = copia;
  comoTentativa.AssignSchema(tentativa);
  EXPECT_EQ(copia.endToEndId(), QStringLiteral("E1"));
  comoTentativa.AssignSchema(fonte);
  EXPECT_EQ(copia.endToEndId(), QStringLiteral("E1"));
  // An attempt's copy takes its rejection and its history along.
  tentativa.SetAsJSON(QStringLiteral(R"({"endToEndId":"E1","rejeicao":{"codigo":"AP14","descricao":"y"},)"
                                     R"("atualizacao":[{"status":"SOLICITADA","data":"2024-05-09T08:00:00.000Z"}]})"));
  comoTentativa.AssignSchema(tentativa);
  EXPECT_EQ(copia.AsJSON(), tentativa.AsJSON());
  // Every nested schema goes with a copy, the received PIX and the attempts too.
  fonte.pix.New().SetendToEndId(QStringLiteral("E1"));
  fonte.tentativas.New().tipo = TKitPIXTipoTentativaCobranca::ttcAGND;
  base.Assign(fonte);
  EXPECT_EQ(base.AsJSON(), fonte.AsJSON());
  // A charge with every member filled, its attempts' too, copied over one that held others.
  int cheias = 0;
  for (const Caso& k : kCasos) {
    if (QString::fromUtf8(k.nome) != QStringLiteral("cobrança recorrente com os catorze membros")) continue;
    ++cheias;
    TKitPIXCobRCompleta cheia;
    cheia.SetAsJSON(k.json);
    TKitPIXCobRCompleta destino;
    destino.SetAsJSON(R"({"txid":"T9","politicaRetentativa":"NAO_PERMITE","valor":{"original":"1.00"}})");
    destino.Assign(cheia);
    EXPECT_EQ(destino.AsJSON(), k.json);
    TKitPIXCobRTentativa tentativaCheia;
    tentativaCheia.SetendToEndId(QStringLiteral("E9"));
    tentativaCheia.Assign(cheia.tentativas.Items(0));
    EXPECT_EQ(tentativaCheia.AsJSON(), cheia.tentativas.Items(0).AsJSON());
  }
  EXPECT_EQ(cheias, 1);

  TKitPIXCobRValor valor;
  TKitPIXCobRConsultaParametros parametros;
  TKitPIXCobsRConsultadas consultadas;
  const std::pair<TKitPIXSchema*, const char*> recusam[] = {{&valor, "TKitPIXCobRValor"},
                                                            {&parametros, "TKitPIXCobRConsultaParametros"},
                                                            {&consultadas, "TKitPIXCobsRConsultadas"}};
  for (const auto& [s, classe] : recusam) {
    SCOPED_TRACE(classe);
    try {
      s->AssignSchema(*s);
      ADD_FAILURE() << "copied";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Método AssignSchema não implementado para Classe %1").arg(QLatin1String(classe)));
    }
  }
  // Their own Assign copies the whole schema over what it held.
  TKitPIXCobsRConsultadas lida;
  lida.SetAsJSON(R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":"2024-05-31T00:00:00.000Z",)"
                 R"("cpf":"12345678909","status":"ATIVA","recebedor":{"convenio":"C1"},)"
                 R"("paginacao":{"itensPorPagina":10,"paginaAtual":1,"quantidadeDePaginas":1,"quantidadeTotalDeItens":1}},)"
                 R"("cobsr":[{"txid":"T1","valor":{"original":"89.90"},"ajusteDiaUtil":false}]})");
  consultadas.SetAsJSON(R"({"parametros":{"idRec":"R9"},"cobsr":[{"txid":"T8"},{"txid":"T9"}]})");
  consultadas.Assign(lida);
  EXPECT_EQ(consultadas.AsJSON(), lida.AsJSON());
  parametros.idRec = QStringLiteral("R9");
  parametros.Assign(lida.parametros);
  EXPECT_EQ(parametros.AsJSON(), lida.parametros.AsJSON());
  // Parameters holding their paging alone are not empty.
  TKitPIXCobRConsultaParametros soPaginacao;
  soPaginacao.paginacao.paginaAtual = 1;
  EXPECT_FALSE(soPaginacao.IsEmpty());
  valor.Assign(lida.cobsr.Items(0).valor);
  EXPECT_EQ(valor.original, Currency(89.9));
}

// The parameters of the recurring-charge list: any one member alone makes them parameters to write, and
// "inicio" and "fim" are written always, a zero bound too; what is written reads back the same.
TEST(SchemasCobR, ListParametersWithOneMemberAndBothBoundsAlways)
{
  using P = TKitPIXCobRConsultaParametros;
  const struct {
    const char* membro;
    std::function<void(P&)> poe;
    const char* escrito;
  } casos[] = {
      {"inicio", [](P& p) { p.inicio = bv::EncodeDate(2024, 5, 1); },
       R"({"parametros":{"inicio":"2024-05-01T00:00:00.000Z","fim":")"},
      {"fim", [](P& p) { p.fim = bv::EncodeDate(2024, 5, 31); }, R"(","fim":"2024-05-31T00:00:00.000Z"}})"},
      {"idRec", [](P& p) { p.idRec = QStringLiteral("R1"); }, R"(","idRec":"R1"}})"},
      {"cpf", [](P& p) { p.cpf = QStringLiteral("12345678909"); }, R"(","cpf":"12345678909"}})"},
      {"cnpj", [](P& p) { p.cnpj = QStringLiteral("11222333000181"); }, R"(","cnpj":"11222333000181"}})"},
      {"status", [](P& p) { p.status = TKitPIXStatusRegistroCobranca::srcEXPIRADA; },
       R"(","status":"EXPIRADA"}})"},
      {"recebedor", [](P& p) { p.recebedor.Setconvenio(QStringLiteral("C1")); },
       R"(","recebedor":{"convenio":"C1"}}})"},
      {"paginacao", [](P& p) { p.paginacao.paginaAtual = 1; }, R"(","paginacao":{)"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.membro);
    TKitPIXCobsRConsultadas r;
    k.poe(r.parametros);
    EXPECT_FALSE(r.parametros.IsEmpty());
    const QString json = r.AsJSON();
    EXPECT_TRUE(json.startsWith(QLatin1String(R"({"parametros":{"inicio":")"))) << json.toStdString();
    EXPECT_TRUE(json.contains(QLatin1String(R"(","fim":")"))) << json.toStdString();
    EXPECT_TRUE(json.contains(QLatin1String(k.escrito))) << json.toStdString();
    TKitPIXCobsRConsultadas lida;
    lida.SetAsJSON(json);
    EXPECT_EQ(lida.AsJSON(), json);
  }
}

// A created charge's write accessors: the txid trimmed, and in Central Bank mode 26 to 35 letters and digits, a
// refused one keeping the old value and the value it already holds (read from an answer) taken again without a
// check; a negative revision stored as 0. A complete charge copies through the schema from its own class only.
TEST(SchemasCob, TheCreatedChargesAccessorsAndTheCompleteChargeCopiedByClass)
{
  const QString txid(26, u'T');
  TKitPIXCobGerada g;
  g.SetIsBacen(true);
  g.SettxId(QStringLiteral(" ") + txid + QStringLiteral(" "));
  EXPECT_EQ(g.txId(), txid);
  for (const QString& ruim : {QStringLiteral("curto"), QString(36, u'T'), QString(25, u'T') + QStringLiteral("-")}) {
    SCOPED_TRACE(ruim.toStdString());
    EXPECT_THROW(g.SettxId(ruim), EKitPixException);
    EXPECT_EQ(g.txId(), txid);
  }
  g.SetAsJSON(QStringLiteral(R"({"txid":"curto","revisao":2})"));
  EXPECT_EQ(g.txId(), QStringLiteral("curto")) << "an answer is read unchecked";
  EXPECT_NO_THROW(g.SettxId(QStringLiteral("curto"))) << "the value it holds: nothing to check";
  g.Setrevisao(-3);
  EXPECT_EQ(g.revisao(), 0);
  g.Setrevisao(4);
  EXPECT_EQ(g.revisao(), 4);
  TKitPIXCobGerada livre;
  livre.SettxId(QStringLiteral(" curto "));
  EXPECT_EQ(livre.txId(), QStringLiteral("curto"));

  TKitPIXCobCompletaArray origem(QStringLiteral("cobs"));
  TKitPIXCobCompleta& c = origem.New();
  c.SettxId(txid);
  c.status = TKitPIXStatusCobranca::stcCONCLUIDA;
  c.pix.New().SetendToEndId(QString(32, u'E'));
  TKitPIXCobCompletaArray copia(QStringLiteral("cobs"));
  copia.Assign(origem);
  ASSERT_EQ(copia.Count(), 1);
  EXPECT_EQ(copia.Items(0).AsJSON(), c.AsJSON());
  TKitPIXCobCompleta destino;
  TKitPIXSchema& comoSchema = destino;
  comoSchema.AssignSchema(c);
  EXPECT_EQ(destino.AsJSON(), c.AsJSON());
  comoSchema.AssignSchema(livre);
  EXPECT_EQ(destino.txId(), txid) << "a charge of another class changes nothing";

  // The change flag alone leaves a charge's amount empty, so a request holding only it writes nothing; an
  // additional field writes both its members.
  TKitPIXCobSolicitada pedido;
  pedido.valor.modalidadeAlteracao = true;
  EXPECT_TRUE(pedido.IsEmpty());
  EXPECT_EQ(pedido.AsJSON(), QStringLiteral("{}"));
  pedido.infoAdicionais.New().Setnome(QStringLiteral("Mesa"));
  EXPECT_EQ(pedido.AsJSON(), QStringLiteral(R"({"infoAdicionais":[{"nome":"Mesa","valor":""}]})"));
}

// A revision writes its status after the members of the request; a name given twice finds its first item.
TEST(SchemasCob, ARevisionsStatusComesLastAndANameFindsItsFirstItem)
{
  TKitPIXCobRevisada rev;
  rev.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  rev.SetsolicitacaoPagador(QStringLiteral("Mesa 4"));
  rev.valor.original = Currency(3);
  EXPECT_EQ(rev.AsJSON(), QStringLiteral(R"({"valor":{"original":"3.00"},"solicitacaoPagador":"Mesa 4",)"
                                         R"("status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})"));

  TKitPIXInfoAdicionalArray itens;
  for (const char* nome : {"Pedido", "Mesa", "MESA"}) itens.New().Setnome(QLatin1String(nome));
  EXPECT_EQ(itens.Find(QStringLiteral("mesa")), &itens.Items(1));
}

// A charge holding one member alone, whichever it is, is not empty and writes that member; a key held
// unchecked (read from an answer) is set again without a new check.
TEST(SchemasCob, EachMemberAloneIsAChargeToWrite)
{
  const char* solicitada[] = {
      R"("calendario":{"expiracao":600})", R"("devedor":{"nome":"Ana"})", R"("loc":{"id":7})",
      R"("valor":{"original":"1.00"})",    R"("chave":"loja@pix.com.br")", R"("solicitacaoPagador":"Mesa 4")",
      R"("infoAdicionais":[{"nome":"Mesa","valor":"4"}])",
  };
  const char* gerada[] = {
      R"("pixCopiaECola":"000201")", R"("txid":"T1")", R"("revisao":2)", R"("location":"pix.example.com/qr/1")",
      R"("status":"ATIVA")",
  };
  const auto confere = [](auto&& cob, const char* membro) {
    SCOPED_TRACE(membro);
    const QString json = QLatin1Char('{') + QString::fromUtf8(membro) + QLatin1Char('}');
    cob.SetAsJSON(json);
    EXPECT_FALSE(cob.IsEmpty());
    EXPECT_EQ(cob.AsJSON(), json);
  };
  for (const char* m : solicitada) {
    confere(TKitPIXCobSolicitada(), m);
    confere(TKitPIXCobRevisada(), m);
    confere(TKitPIXCobGerada(), m);
    confere(TKitPIXCobCompleta(), m);
  }
  for (const char* m : gerada) {
    confere(TKitPIXCobGerada(), m);
    confere(TKitPIXCobCompleta(), m);
  }
  confere(TKitPIXCobRevisada(), R"("status":"REMOVIDA_PELO_USUARIO_RECEBEDOR")");
  confere(TKitPIXCobCompleta(), R"("pix":[{"endToEndId":"E1","valor":"1.00","horario":"2024-05-10T12:00:00.000Z","infoPagador":""}])");

  TKitPIXCobGerada lida;
  lida.SetAsJSON(QStringLiteral(R"({"chave":"não é chave"})"));
  EXPECT_NO_THROW(lida.Setchave(QStringLiteral("não é chave"))) << "the value it holds: nothing to check";
  EXPECT_THROW(lida.Setchave(QStringLiteral("outra que não é")), EKitPixException);
  EXPECT_EQ(lida.chave(), QStringLiteral("não é chave"));
}

// The problem answer copied whole, its violations as copies of their own; a violation copies through the
// schema from a violation only.
TEST(Schemas, TheProblemAnswerAndAViolationCopied)
{
  const QString json = QStringLiteral(R"({"type":"t","title":"T","status":400,"detail":"D","correlationId":"C",)"
                                      R"("violacoes":[{"razao":"r","propriedade":"p","valor":"v"}]})");
  TKitPIXProblema origem;
  origem.SetAsJSON(json);
  TKitPIXProblema copia;
  copia.Assign(origem);
  EXPECT_EQ(copia.AsJSON(), json);
  origem.violacoes.Items(0).razao = QStringLiteral("outra");
  EXPECT_EQ(copia.violacoes.Items(0).razao, QStringLiteral("r")) << "the copy's violations are its own";

  TKitPIXViolacao v;
  TKitPIXSchema& comoSchema = v;
  comoSchema.AssignSchema(copia.violacoes.Items(0));
  EXPECT_EQ(v.AsJSON(), QStringLiteral(R"({"razao":"r","propriedade":"p","valor":"v"})"));
  comoSchema.AssignSchema(copia);
  EXPECT_EQ(v.razao, QStringLiteral("r")) << "a schema of another class changes nothing";

  // The problem is never an array item: copying it through the schema is the base's refusal.
  TKitPIXSchema& problemaComoSchema = copia;
  try {
    problemaComoSchema.AssignSchema(origem);
    ADD_FAILURE() << "no exception";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Método AssignSchema não implementado para Classe TKitPIXProblema"));
  }
  EXPECT_EQ(copia.violacoes.Items(0).razao, QStringLiteral("r")) << "nothing copied";
}

// An array assigned from one of another item class is emptied first, then holds one new item per source
// item, each copied through AssignSchema (which copies nothing across classes).
TEST(Schemas, AnArrayAssignedFromAnotherClassReplacesItsItems)
{
  TKitPIXViolacoes destino(QStringLiteral("violacoes"));
  destino.New().razao = QStringLiteral("antiga");
  TKitPIXInfoAdicionalArray outra;
  outra.SetAsJSON(QStringLiteral(R"({"infoAdicionais":[{"nome":"a","valor":"1"},{"nome":"b","valor":"2"}]})"));
  ASSERT_EQ(outra.Count(), 2);
  TKitPIXSchemaArray& comoArray = destino;
  comoArray.Assign(outra);
  EXPECT_EQ(destino.Count(), 2);
  EXPECT_EQ(destino.AsJSON(), QStringLiteral(R"({"violacoes":[{},{}]})"));
}

// A PIX failure is a Kit error as the other components raise them, and an index outside a schema array
// the Kit list's range error.
TEST(Schemas, FailuresAreKitErrorsAndAnIndexOutsideAnArrayTheListsRangeError)
{
  TKitPIXCobSolicitada cob;
  EXPECT_THROW(cob.Setchave(QStringLiteral("não é chave")), kit::EKitException);
  TKitPIXViolacoes v(QStringLiteral("violacoes"));
  v.New();
  for (const int i : {-1, 1}) {
    SCOPED_TRACE(i);
    EXPECT_THROW(v.Items(i), kit::EKitListError);
    EXPECT_THROW(v.SetItems(i, std::make_unique<TKitPIXViolacao>()), kit::EKitListError);
  }
}

// Every member of every enumeration with API texts: its text, read back in any case and with blanks; the
// first member and a value past the table give no text.
template <class E>
void ConfereTextos(const char* nome, QString (*texto)(E), E (*membro)(const QString&), const QStringList& textos)
{
  SCOPED_TRACE(nome);
  for (int i = 0; i < textos.size(); ++i) {
    const E e = E(i + 1);
    EXPECT_EQ(texto(e), textos[i]);
    EXPECT_EQ(membro(QStringLiteral(" ") + textos[i].toLower() + QStringLiteral("  ")), e) << textos[i].toStdString();
  }
  EXPECT_EQ(texto(E(0)), QString());
  EXPECT_EQ(texto(E(textos.size() + 1)), QString());
  EXPECT_EQ(membro(QStringLiteral("NENHUM")), E(0));
}

TEST(Schemas, EachEnumerationsMembersWithTheirApiTexts)
{
  ConfereTextos("StatusCobranca", PIXStatusCobrancaToString, StringToPIXStatusCobranca,
                {"ATIVA", "CONCLUIDA", "REMOVIDA_PELO_USUARIO_RECEBEDOR", "REMOVIDA_PELO_PSP"});
  ConfereTextos("StatusDevolucao", PIXStatusDevolucaoToString, StringToPIXStatusDevolucao,
                {"EM_PROCESSAMENTO", "DEVOLVIDO", "NAO_REALIZADO"});
  ConfereTextos("NaturezaDevolucao", PIXNaturezaDevolucaoToString, StringToPIXNaturezaDevolucao, {"ORIGINAL", "RETIRADA"});
  ConfereTextos("ModalidadeAgente", PIXModalidadeAgenteToString, StringToPIXModalidadeAgente, {"AGTEC", "AGTOT", "AGPSS"});
  ConfereTextos("TipoCobranca", PIXTipoCobrancaToString, StringToPIXTipoCobranca, {"cob", "cobv", "cobr"});
  ConfereTextos("Periodicidade", PIXPeriodicidadeToString, StringToPIXPeriodicidade,
                {"SEMANAL", "MENSAL", "TRIMESTRAL", "SEMESTRAL", "ANUAL"});
  ConfereTextos("StatusRecorrencia", PIXStatusRecorrenciaToString, StringToPIXStatusRecorrencia,
                {"CRIADA", "APROVADA", "REJEITADA", "EXPIRADA", "CANCELADA"});
  ConfereTextos("Retentativa", PIXRetentativaToString, StringToPIXRetentativa, {"NAO_PERMITE", "PERMITE_3R_7D"});
  ConfereTextos("CodRejeicao", PIXCodRejeicaoToString, StringToPIXCodRejeicao, {"AP13", "AP14"});
  ConfereTextos("CodCancelamento", PIXCodCancelamentoToString, StringToPIXCodCancelamento,
                {"ACCL", "CPCL", "DCSD", "ERSL", "FRUD", "PCFD", "SLCR", "SLDB"});
  ConfereTextos("TipoTentativaCobranca", PIXTipoTentativaCobrancaToString, StringToPIXTipoTentativaCobranca,
                {"AGND", "NTAG", "RIFL"});
  ConfereTextos("Solicitante", PIXSolicitanteToString, StringToPIXSolicitante,
                {"PSP_PAGADOR", "USUARIO_PAGADOR", "PSP_RECEBEDOR", "USUARIO_RECEBEDOR"});
  ConfereTextos("Jornada", PIXJornadaToString, StringToPIXJornada,
                {"JORNADA_1", "JORNADA_2", "JORNADA_3", "JORNADA_4", "AGUARDANDO_DEFINICAO"});
  ConfereTextos("StatusSolicitacaoRecorrencia", PIXStatusSolicitacaoRecorrenciaToString,
                StringToPIXStatusSolicitacaoRecorrencia,
                {"CRIADA", "ENVIADA", "RECEBIDA", "REJEITADA", "ACEITA", "EXPIRADA", "CANCELADA"});
  ConfereTextos("StatusRegistroCobranca", PIXStatusRegistroCobrancaToString, StringToPIXStatusRegistroCobranca,
                {"CRIADA", "ATIVA", "CONCLUIDA", "EXPIRADA", "REJEITADA", "CANCELADA"});
  ConfereTextos("TipoConta", PIXTipoContaToString, StringToPIXTipoConta, {"CORRENTE", "POUPANCA", "PAGAMENTO"});
  ConfereTextos("StatusTentativaCobranca", PIXStatusTentativaCobrancaToString, StringToPIXStatusTentativaCobranca,
                {"SOLICITADA", "AGENDADA", "PAGA", "CANCELADA", "REJEITADA", "EXPIRADA"});
}

// Any one field of a problem answer makes it written, with its three members always there; a violations
// array read from its own text is cleared first, and left cleared by a text that is no object.
TEST(Schemas, AnyFieldOfAProblemWritesItAndAnArrayReadsItsOwnText)
{
  const struct {
    const char* nome;
    std::function<void(TKitPIXProblema&)> poe;
    const char* json;
  } casos[] = {
      {"type", [](TKitPIXProblema& p) { p.type_uri = QStringLiteral("t"); }, R"({"type":"t","title":"","status":0})"},
      {"title", [](TKitPIXProblema& p) { p.title = QStringLiteral("T"); }, R"({"type":"","title":"T","status":0})"},
      {"status", [](TKitPIXProblema& p) { p.status = 404; }, R"({"type":"","title":"","status":404})"},
      {"correlationId", [](TKitPIXProblema& p) { p.correlationId = QStringLiteral("c"); },
       R"({"type":"","title":"","status":0,"correlationId":"c"})"},
      {"violação", [](TKitPIXProblema& p) { p.violacoes.New().valor = QStringLiteral("v"); },
       R"({"type":"","title":"","status":0,"violacoes":[{"valor":"v"}]})"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TKitPIXProblema p;
    caso.poe(p);
    EXPECT_FALSE(p.IsEmpty());
    EXPECT_EQ(p.AsJSON(), QString::fromUtf8(caso.json));
    p.Clear();
    EXPECT_TRUE(p.IsEmpty());
  }
  // A violation cleared is empty whichever of its fields was set.
  for (QString TKitPIXViolacao::*campo : {&TKitPIXViolacao::razao, &TKitPIXViolacao::propriedade, &TKitPIXViolacao::valor}) {
    TKitPIXViolacao x;
    x.*campo = QStringLiteral("x");
    EXPECT_FALSE(x.IsEmpty());
    x.Clear();
    EXPECT_EQ(x.AsJSON(), QStringLiteral("{}"));
  }

  TKitPIXViolacoes v(QStringLiteral("violacoes"));
  v.New().razao = QStringLiteral("antiga");
  v.SetAsJSON(QStringLiteral(R"({"violacoes":[{"razao":"r","propriedade":"p"},{}]})"));
  ASSERT_EQ(v.Count(), 2);
  EXPECT_EQ(v.Items(0).razao, QStringLiteral("r"));
  EXPECT_EQ(v.Items(0).propriedade, QStringLiteral("p"));
  EXPECT_TRUE(v.Items(1).IsEmpty());
  EXPECT_THROW(v.SetAsJSON(QStringLiteral("[1]")), EKitPixException);
  EXPECT_EQ(v.Count(), 0);
  // An element that is no object is an item all the same, read from an empty object.
  v.SetAsJSON(QStringLiteral(R"({"violacoes":[7,{"razao":"r"},"x"]})"));
  ASSERT_EQ(v.Count(), 3);
  EXPECT_TRUE(v.Items(0).IsEmpty());
  EXPECT_EQ(v.Items(1).razao, QStringLiteral("r"));
  EXPECT_TRUE(v.Items(2).IsEmpty());
}

// A member is left out only when it holds no value: an empty text, the integer 0; a Boolean is always
// written, and a member marked always written is there empty or 0.
TEST(Schemas, AMemberIsLeftOutOnlyWhenItHoldsNoValue)
{
  const struct {
    const char* nome;
    std::function<void(TKitJson&)> escreve;
    const char* json;
  } casos[] = {
      {"texto vazio", [](TKitJson& o) { EscreveTexto(o, QStringLiteral("m"), QString()); }, "{}"},
      {"texto de brancos", [](TKitJson& o) { EscreveTexto(o, QStringLiteral("m"), QStringLiteral(" ")); }, R"({"m":" "})"},
      {"texto vazio sempre", [](TKitJson& o) { EscreveTexto(o, QStringLiteral("m"), QString(), true); }, R"({"m":""})"},
      {"zero", [](TKitJson& o) { EscreveInteiro(o, QStringLiteral("m"), 0); }, "{}"},
      {"negativo", [](TKitJson& o) { EscreveInteiro(o, QStringLiteral("m"), -2); }, R"({"m":-2})"},
      {"zero sempre", [](TKitJson& o) { EscreveInteiro(o, QStringLiteral("m"), 0, true); }, R"({"m":0})"},
      {"falso", [](TKitJson& o) { EscreveLogico(o, QStringLiteral("m"), false); }, R"({"m":false})"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TKitJson o = TKitJson::Objeto();
    caso.escreve(o);
    EXPECT_EQ(o.Compacto(), QString::fromUtf8(caso.json));
  }
}

// Reading into a schema or an array that holds values clears it first: what the object leaves out is
// empty afterwards, not what was there before.
TEST(Schemas, ReadingClearsWhatTheObjectLeavesOut)
{
  TKitPIXCalendarioCobGerada cal(QStringLiteral("calendario"));
  cal.SetAsJSON(R"({"calendario":{"criacao":"2020-09-09T20:15:00-03:00","expiracao":3600}})");
  ASSERT_NE(cal.criacao.Val, 0.0);
  cal.ReadFromJSon(TKitJson::LeObjeto(R"({"calendario":{"expiracao":60}})"));
  EXPECT_EQ(cal.criacao.Val, 0.0);
  EXPECT_EQ(cal.criacao_Bias, 0);
  EXPECT_EQ(cal.expiracao, 60);
  cal.SetAsJSON(R"({"calendario":{"criacao":"2020-09-09T20:15:00-03:00"}})");
  cal.ReadFromJSon(TKitJson::Objeto());
  EXPECT_TRUE(cal.IsEmpty()) << "a missing member reads as an empty object";

  TKitPIXViolacoes v(QStringLiteral("violacoes"));
  v.New().razao = QStringLiteral("antiga");
  v.ReadFromJSon(TKitJson::LeObjeto(R"({"violacoes":[{"razao":"nova"}]})"));
  ASSERT_EQ(v.Count(), 1);
  EXPECT_EQ(v.Items(0).razao, QStringLiteral("nova"));
  v.ReadFromJSon(TKitJson::Objeto());
  EXPECT_EQ(v.Count(), 0);
}

} // namespace test_schemas
