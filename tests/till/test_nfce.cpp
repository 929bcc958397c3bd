// The till's NFC-e routines: the certificate rule, the environment warnings, the offer to leave a forced
// contingency, the tax rates' CFOP check, entering and leaving contingency from the screens, and voiding a
// sale issued in contingency.
#include "ambiente_caixa.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/till/bvLigacaoVenda.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/uDM1Sql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "till/uNFCe.h"
#include "till/uPDVInterno.h"

#include <cstdio>
#include <unistd.h>

namespace test_nfce {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

class NFCe : public bvtest::AmbienteCaixa {
protected:
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    bv::LigaVendaAoCaixa();
    bv::LigaPaymentRecords();
  }
  int32_t VendaNoCaixa(const char* status)
  {
    Executa("update produto set quantidade = 100");
    const int32_t v = Texto("insert into venda (codmodeloserie, numeronf, codcaixa, dataemisao) values "
                            "(1, 41, 1, current_date) returning codvenda")
                          .toInt();
    Executa("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
            "baixouestoque) values (:v, 1, 2, 18.9, 37.8, true)",
            {{"v", v}});
    Executa("update produto set quantidade = 98 where codproduto = 1");
    if (*status) {
      auto row = TController_NFce::GetNFce(v);
      row->Status = QString::fromUtf8(status);
      TController_NFce::Salvar(*row);
    }
    return v;
  }
};

TEST(NFCeCertificado, ExpiryComesFirstThenTheCnpjRootThenTheWarning)
{
  const TDateTime agora = bv::EncodeDate(2026, 3, 10) + 0.5;
  const struct {
    double dias;
    const char* cnpj;
    const char* mensagem;
    bool valido;
  } casos[] = {
      {5, "11.222.333/0001-81", "Atenção Certificado Digital Vence em 5 Dias!", true},
      {6, "11.222.333/0001-81", "", true},
      {5.9, "11.222.333/0001-81", "Atenção Certificado Digital Vence em 5 Dias!", true}, // the fraction dropped
      {6.5, "11.222.333/0001-81", "", true},
      {30, "11222333000299", "", true}, // another branch of the same company
      {30, "11.222.333/1001-90", "", true}, // differing from the ninth character on
      {30, "11.222.334/0001-81", "Atenção CNPJ Do Certificado Digital Selecionado Diverge do CNPJ Configurado!", false},
      {30, "99.888.777/0001-66", "Atenção CNPJ Do Certificado Digital Selecionado Diverge do CNPJ Configurado!", false},
      {-1, "99.888.777/0001-66", "Atenção Certificado Digital Selecionado Excedeu a Data de Validade!", false},
      {0, "11.222.333/0001-81", "Atenção Certificado Digital Vence em 0 Dias!", true}, // at the instant itself
  };
  for (const auto& c : casos) {
    const auto r = TNFCe::AvaliaCertificado(agora, agora + c.dias, QString::fromUtf8(c.cnpj),
                                            QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem)) << c.dias;
    EXPECT_EQ(r.Valido, c.valido) << c.dias;
  }
}

// A till that finishes every sale as an order needs no certificate; any other without one is told so.
TEST_F(NFCe, TheCertificateIsCheckedUnlessEverySaleIsAnOrder)
{
  Executa("update configuracaonfce set certificadopfx = null, senhapfx = null");
  const struct {
    bool comoPedido, conferencia;
    bool valido;
    const char* mensagem;
  } casos[] = {{true, true, true, ""},
               {true, false, false, "Certificado Digital Não Configurado ou Não Conectado!"},
               {false, true, false, "Certificado Digital Não Configurado ou Não Conectado!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.comoPedido << c.conferencia);
    Executa("update configuracao2 set fecharsemprecomopedido = :p, conferenciapdv = :c",
            {{"p", c.comoPedido}, {"c", c.conferencia}});
    RelerConfiguracao();
    presenter->vistos.clear();
    EXPECT_EQ(TNFCe::VerificaCertificadoDigital(), c.valido);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
  }
}

// The station's own certificate read and set against the emitter's CNPJ: the same company (another branch
// too) passes unwarned, another company is refused.
TEST_F(NFCe, TheStoredCertificateIsSetAgainstTheEmittersCnpj)
{
  bvtest::EstacaoFiscal fiscal(bvtest::TempDir() + QStringLiteral("/nfce-certificado/"));
  Executa("update configuracao2 set fecharsemprecomopedido = false, conferenciapdv = false");
  RelerConfiguracao();
  const struct {
    const char* cnpj;
    bool valido;
    const char* mensagem;
  } casos[] = {{"11.222.333/0001-81", true, ""},
               {"11.222.333/0002-62", true, ""},
               {"99.888.777/0001-66", false,
                "Atenção CNPJ Do Certificado Digital Selecionado Diverge do CNPJ Configurado!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cnpj);
    Executa("update emitente set cnpjcpf = :c", {{"c", QString::fromLatin1(c.cnpj)}});
    presenter->vistos.clear();
    EXPECT_EQ(TNFCe::VerificaCertificadoDigital(), c.valido);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
  }
}

TEST_F(NFCe, TheEnvironmentWarnings)
{
  const struct {
    const char* ambiente;
    const char* mensagem;
    bool rotulo; // the main window's homologation label shown
  } casos[] = {
      {"Homologação", "Atenção: o Sistema Encontra-se em Ambiente de Homologação, As Vendas Não Terão Validade Fiscal!",
       true},
      {"", "Atenção - Não Foi Informado o Tipo de Ambiente, Favor Defini-lo!", false},
      {"Produção", "", false},
      // compared exactly
      {"Homologacao", "", false},
      {"HOMOLOGAÇÃO", "", false},
      {"Homologação ", "", false},
  };
  for (const auto& c : casos) {
    Executa("delete from configuracaonfce");
    Executa("insert into configuracaonfce (webservicesambiente) values (:a)",
            {{"a", QString::fromUtf8(c.ambiente)}});
    presenter->vistos.clear();
    tela.homologacao = false;
    TNFCe::VerificaAmbienteNFCe();
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(tela.homologacao, c.rotulo) << c.ambiente;
  }
}

TEST_F(NFCe, ContingencyIsEnteredUnlessForbiddenAndShownOnTheMainWindow)
{
  Executa("delete from configuracaonfce; insert into configuracaonfce (naoentraremcontingencia) values (true)");
  TNFCe::EntrarContingencia();
  TNFCe::EntrarContingenciaPDV();
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
  EXPECT_EQ(Texto("select coalesce(contingenciaforcada, false)::text from configuracao"), "false");
  EXPECT_EQ(presenter->Textos(), QStringList());

  Executa("update configuracaonfce set naoentraremcontingencia = false");
  // From the screens: into contingency and shown, the forced mark as it was.
  TNFCe::EntrarContingencia();
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "true");
  EXPECT_EQ(Texto("select coalesce(contingenciaforcada, false)::text from configuracao"), "false");
  EXPECT_TRUE(tela.configuracao.contingencia);
  // Entering again restarts the period and its count; at start the kept issuing object is made again.
  Executa("update caixa set qtdemcontigencia = 3, datahoraentradacontigencia = '2020-01-01 08:00'");
  NFeSessao().Acertos << QStringLiteral("made before");
  TNFCe::EntrarContingenciaPDV();
  EXPECT_TRUE(NFeSessao().Acertos.isEmpty()) << "the issuing object kept from before is dropped";
  EXPECT_EQ(Texto("select qtdemcontigencia::text from caixa"), "0");
  EXPECT_EQ(Texto("select (datahoraentradacontigencia > '2020-01-02')::text from caixa"), "true");
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "true");
  EXPECT_EQ(Texto("select contingenciaforcada::text from configuracao"), "true");
  EXPECT_TRUE(bv::pdv::Configuracao("contingenciaforcada")) << "the station's copy of the mark too";
  EXPECT_TRUE(tela.configuracao.contingencia);
  // An offline till does not leave it.
  Executa("update caixa set pdvoffline = true, ip = '192.168.0.10', nomedb = 'loja'");
  RelerCaixa();
  presenter->vistos.clear();
  EXPECT_FALSE(TNFCe::SairContingencia());
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Função Não Disponível!")});
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "true");
  EXPECT_EQ(Texto("select contingenciaforcada::text from configuracao"), "true");
  Executa("update caixa set pdvoffline = false");
  RelerCaixa();
  TNFCe::SairContingencia();
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
  EXPECT_EQ(Texto("select contingenciaforcada::text from configuracao"), "false");
  EXPECT_FALSE(bv::pdv::Configuracao("contingenciaforcada")) << "the station's copy of the mark too";
  EXPECT_FALSE(tela.configuracao.contingencia);
}

// A station on the shop's second till enters and leaves contingency on its own till, the other one untouched.
TEST_F(NFCe, ContingencyIsEnteredAndLeftOnTheStationsOwnTill)
{
  Executa("delete from configuracaonfce; insert into configuracaonfce (naoentraremcontingencia) values (false);"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '008', 1, 'Livre', '', false, false, false)");
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  const auto tills = [] {
    return Texto("select string_agg(codcaixa || ':' || emcontigencia, '|' order by codcaixa) from caixa");
  };
  TNFCe::EntrarContingencia();
  EXPECT_EQ(tills(), "1:false|2:true");
  TNFCe::SairContingencia();
  EXPECT_EQ(tills(), "1:false|2:false");
  TNFCe::EntrarContingenciaPDV();
  EXPECT_EQ(tills(), "1:false|2:true");
}

// The main window's offer to leave contingency: only a forced one, while the NFC-e settings allow it, and
// only on "Sim".
TEST_F(NFCe, AForcedContingencyIsOfferedToBeLeft)
{
  const QString pergunta =
      QStringLiteral("O Caixa Encontra-se em Contingência, Deseja Tentar Sair de Contingência Agora?");
  const struct {
    const char* caso;
    bool emContingencia, forcada, naoAtualizar, sim;
    bool pergunta, sai;
  } casos[] = {
      {"not in contingency", false, true, false, true, false, false},
      {"entered by itself", true, false, false, true, false, false},
      {"settings keep the notes", true, true, true, true, false, false},
      {"answered no", true, true, false, false, true, false},
      {"answered yes", true, true, false, true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Executa("delete from configuracaonfce");
    Executa("insert into configuracaonfce (naoatualizarnotascontingencia) values (:n)",
            {{"n", c.naoAtualizar}});
    Executa("update caixa set emcontigencia = :e", {{"e", c.emContingencia}});
    Executa("update configuracao set contingenciaforcada = :f", {{"f", c.forcada}});
    RelerCaixa();
    RelerConfiguracao();
    presenter->vistos.clear();
    presenter->respostas = {{pergunta, c.sim}};
    TNFCe::VerificaSaidaContingencia();
    const QString saiu = c.sai ? QStringLiteral("|") + TNFCe::TextoSaidaContingencia(0, 0) : QString();
    EXPECT_EQ(presenter->Textos().join('|'), c.pergunta ? pergunta + saiu : QString());
    EXPECT_EQ(Texto("select emcontigencia::text from caixa"), c.emContingencia && !c.sai ? "true" : "false");
    EXPECT_EQ(Texto("select coalesce(contingenciaforcada, false)::text from configuracao"),
              c.forcada && !c.sai ? "true" : "false");
    EXPECT_EQ(bv::pdv::Estacao().Caixa().EmContigencia, c.emContingencia && !c.sai);
  }
}

// The tax rates are wrong with a rate on CFOP 5403 or with none on 5405: the data module's two checks, opened
// again each time, hold the rates they found.
TEST_F(NFCe, TheTaxRatesMustUse5405AndNever5403)
{
  Executa("insert into cfop (codcfop, codigo) values (2, 5403), (3, 5405)");
  bv::db::Query& em5403 = bv::pdv::Estacao().Comando(bv::dm1sql::TComando::AlertaAliquotaInvalida);
  bv::db::Query& em5405 = bv::pdv::Estacao().Comando(bv::dm1sql::TComando::AlertaNaoConfiguradoST);
  const auto codigos = [](bv::db::Query& q) {
    QStringList r;
    if (!q.Active()) return QStringLiteral("fechada");
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("codigo")).AsString();
    return r.join(u',');
  };
  const struct {
    const char* cfops; // the CFOP codes of the extra tax rates
    bool invalidas;
    const char *lidas5403, *lidas5405; // what the two checks hold afterwards
  } casos[] = {{"", true, "", ""}, {"3", false, "", "5405"}, {"3,2", true, "5403", "5405"},
               {"2", true, "5403", ""}, {"3,3", false, "", "5405,5405"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cfops);
    Executa("delete from aliquotaecf where cti <> 'TTT'");
    int n = 0;
    for (const QString& cod : QString::fromUtf8(c.cfops).split(u',', Qt::SkipEmptyParts))
      Executa("insert into aliquotaecf (cti, aliquota, codcfopsaida) values (:cti, 0, :c)",
              {{"cti", QStringLiteral("X%1").arg(++n)}, {"c", cod.toInt()}});
    presenter->vistos.clear();
    em5403.Close();
    em5405.Close();
    EXPECT_EQ(TNFCe::CFOPAliquotasInvalidas(), c.invalidas);
    EXPECT_EQ(presenter->Textos().join('|'), c.invalidas ? "CFOP Inválido Configurado nas Alíquotas!" : "");
    EXPECT_EQ(codigos(em5403), QString::fromUtf8(c.lidas5403));
    EXPECT_EQ(codigos(em5405), QString::fromUtf8(c.lidas5405));
  }
}

// Wrong tax rates end the program at once, without a question, after the backup the shop asks for on leaving;
// right ones let it go on.
TEST_F(NFCe, WrongTaxRatesEndTheProgramAfterTheBackup)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Executa("insert into cfop (codcfop, codigo) values (2, 5403), (3, 5405)");
  Executa("delete from aliquotaecf where cti <> 'TTT'");
  Executa("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('X1', 0, 3)");
  Liga("configuracao", "bkpaofecharpdv");
  bv::pdv::ganchos::EfetuaCopiaSeguranca = [] { std::fputs("copia de seguranca\n", stderr); };
  EXPECT_EXIT(
      {
        TNFCe::VerificaCFOPAliquotas();
        std::fputs("seguiu\n", stderr);
        _exit(3);
      },
      testing::ExitedWithCode(3), "seguiu");
  Executa("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('X2', 0, 2)");
  EXPECT_EXIT(TNFCe::VerificaCFOPAliquotas(), testing::ExitedWithCode(0), "copia de seguranca");
}

TEST_F(NFCe, AContingencySaleIsVoidedWithAJustification)
{
  QList<int> guias;
  bv::pdv::ganchos::ImprimeGuiaCancelamento = [&](int v) { guias << v; };
  Executa("delete from configuracaonfce; insert into configuracaonfce (webservicesambiente) values ('Homologação')");
  // An authorised one is refused; a cancelled prompt changes nothing.
  const int32_t transmitida = VendaNoCaixa("Transmitida");
  EXPECT_FALSE(TNFCe::InutilizarNFCe(transmitida));
  EXPECT_EQ(presenter->Textos().join('|'), "Impossível Inutilizar NFC-e Transmitida");
  // Sent without an answer (a key, no status yet): SEFAZ may hold it, so nothing is voided here.
  const int32_t enviada = VendaNoCaixa("");
  Executa("insert into nfce (codvenda, chnfe, status) values (:v, '35250311222333000181650010000000411000000411', '')",
          {{"v", enviada}});
  presenter->vistos.clear();
  EXPECT_FALSE(TNFCe::InutilizarNFCe(enviada));
  EXPECT_EQ(presenter->Textos().join('|'), "Impossível Inutilizar NFC-e: Ela Foi Enviada à SEFAZ Sem Resposta e Será "
                                           "Consultada Quando a SEFAZ Responder.");
  EXPECT_TRUE(presenter->camposVistos.empty());
  EXPECT_EQ(TController_NFce::GetStatus(enviada), "");
  EXPECT_EQ(Texto("select quantidade::int from produto where codproduto = 1"), "98");
  presenter->vistos.clear();
  const int32_t v = VendaNoCaixa("Contingência");
  presenter->campos = {std::nullopt};
  {
    // A caller's loading window is taken down when the prompt is cancelled.
    auto indicador = std::make_shared<bvtest::IndicadorTeste>();
    const auto anterior = bv::app::SetIndicadorCarregando(indicador);
    EXPECT_FALSE(TNFCe::InutilizarNFCe(v));
    bv::app::SetIndicadorCarregando(anterior);
    EXPECT_EQ(indicador->chamadas, QStringList{"fecha"});
  }
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência");
  // The prompt refuses a short text and stays open.
  presenter->vistos.clear();
  presenter->campos = {QStringLiteral("curta"), QStringLiteral("Cliente desistiu da compra")};
  Executa("update caixa set status = 'Em Venda', codvenda = :v", {{"v", QString::number(v)}});
  EXPECT_TRUE(TNFCe::InutilizarNFCe(v));
  // The till is free again, on no sale.
  EXPECT_EQ(Texto("select status || '|' || coalesce(codvenda, '') from caixa"), "Livre|");
  const bv::ui::PedidoCampo& prompt = presenter->camposVistos.back();
  EXPECT_EQ(prompt.Titulo, "Inutilizar NFC-e");
  EXPECT_EQ(prompt.Rotulo, " Justificativa:");
  EXPECT_EQ(prompt.Operacao, tcString);
  EXPECT_EQ(prompt.TamanhoMaximo, 0) << "no maximum";
  ASSERT_TRUE(prompt.Valida);
  EXPECT_FALSE(prompt.Valida(QStringLiteral("  14 caracteres!  ")).isEmpty()) << "14 characters once trimmed";
  EXPECT_TRUE(prompt.Valida(QStringLiteral(" 15 caracteres!! ")).isEmpty());
  EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência Inut.");
  EXPECT_EQ(Texto("select justificativacancelamento from venda where codvenda = :v", {{"v", v}}),
            "Cliente desistiu da compra");
  EXPECT_EQ(Texto("select quantidade::int from produto where codproduto = 1"), "100");
  // Its cancellation guide printed; none for the refused or cancelled ones.
  EXPECT_EQ(guias, QList<int>{v});
  // A sale without an NFC-e row goes ahead; in kiosk mode the configured text is taken unasked.
  Executa("update caixa set autoatendimento = true; update configuracao2 set "
          "pdvjustificativacancelamentoautoatendimento = ' Desistiu '");
  RelerCaixa();
  RelerConfiguracao();
  const int32_t semNota = VendaNoCaixa("");
  presenter->camposVistos.clear();
  EXPECT_TRUE(TNFCe::InutilizarNFCe(semNota));
  EXPECT_TRUE(presenter->camposVistos.empty());
  EXPECT_EQ(TController_NFce::GetStatus(semNota), "Contingência Inut.");
  EXPECT_EQ(Texto("select justificativacancelamento from venda where codvenda = :v", {{"v", semNota}}),
            " Desistiu "); // as configured
  EXPECT_EQ(guias, QList<int>{v}); // the kiosk prints no guide
}

// A voiding the database refuses reaches the caller after the loading window came down: nothing of it
// stored, the stock as it was, no guide printed.
TEST_F(NFCe, AVoidingTheDatabaseRefusesReachesTheCallerWithTheLoadingWindowDown)
{
  QList<int> guias;
  bv::pdv::ganchos::ImprimeGuiaCancelamento = [&](int v) { guias << v; };
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto anterior = bv::app::SetIndicadorCarregando(indicador);
  const int32_t v = VendaNoCaixa("");
  presenter->campos = {QStringLiteral("Cliente desistiu da compra")};
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("nfce"), QStringLiteral("23514"));
    EXPECT_THROW(TNFCe::InutilizarNFCe(v), std::exception);
  }
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
  EXPECT_EQ(TController_NFce::GetStatus(v), QString());
  EXPECT_EQ(Texto("select coalesce(justificativacancelamento, '') from venda where codvenda = :v", {{"v", v}}), "");
  EXPECT_EQ(Texto("select quantidade::int from produto where codproduto = 1"), "98");
  EXPECT_TRUE(guias.isEmpty());
  bv::app::SetIndicadorCarregando(anterior);
  bv::pdv::ganchos::ImprimeGuiaCancelamento.Esvazia();
}

} // namespace

} // namespace test_nfce
