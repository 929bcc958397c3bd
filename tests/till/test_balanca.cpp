// Weighed items at the till: scale labels in the layout the shop's settings choose, and the counter
// scale's weight with the message of each reading code.
#include "devices/scale/KitBAL.h"
#include "frame/bvGanchos.h"
#include "platform/device/KitDevicesIntf.h"
#include "support/bvTestBalanca.h"
#include "support/bvTestCaixa.h"
#include "support/fakes/bvFakeSerial.h"
#include "till/UPDV.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test_balanca {

namespace {

using bvtest::fakes::FakeSerial;

// Runs the till's label decoding and scale reading against a small shop of three products. The
// fixture installs the scale factory, refills settings and products, opens the till without a till
// row and connects a scale to the station. The label tests switch on layout flags and compare the
// decoded product and quantity. The scale tests script a fake serial port, or a scale that stays
// silent, and compare the returned weight, the released flag and the texts shown. Those texts pile
// up in the presenter's list, so a test clears it before each reading it wants to judge alone.
class Pesados : public bvtest::Caixa {
protected:
  void SetUp() override
  {
    // Set before LigaBalanca below, which is handed the scale this same hook creates.
    bv::ganchos::NewBalanca = [] { return std::make_shared<kit::TKitBAL>(); };
    // The prices decide the expected quantities of the price layouts: a label of 12.50 on product
    // 123 gives 12.50 / 25.00 = 0.5, and product 7 at price 0 gives nothing to divide by.
    Executa("delete from configuracao; delete from configuracao2; delete from codigobarra; delete from produto;"
            "insert into configuracao default values; insert into configuracao2 default values;"
            "insert into produto (codproduto, descricao, preco) values (123, 'Queijo', 25.00), (7, 'Brinde', 0), "
            "(8, 'Granel', 8.00)");
    AbreCaixa(0); // no till row
    estacao->LigaBalanca(bv::ganchos::NewBalanca());
  }
  QStringList Mensagens() const
  {
    // Texts only, in the order shown; the kind of each message is checked apart.
    QStringList r;
    for (const auto& p : presenter->vistos)
      r << p.Texto;
    return r;
  }
};

TEST_F(Pesados, WhatIsALabel)
{
  // Thirteen digits opening with 2 or 3 pass; the refused codes have twelve digits, fourteen
  // digits or a leading 1.
  EXPECT_TRUE(PDV::EhEtiquetaBalanca("2000123015002"));
  EXPECT_TRUE(PDV::EhEtiquetaBalanca("3000123015001"));
  for (const char* c : {"200012301500", "20001230150041", "1000123015004"})
    EXPECT_FALSE(PDV::EhEtiquetaBalanca(c)) << c;
  Liga("configuracao", "utilizacodbarraprodimportado");
  EXPECT_FALSE(PDV::EhEtiquetaBalanca("2000123015002")) << "imported bar codes switch labels off";
}

TEST_F(Pesados, EachLayoutReadsItsFields)
{
  // The loop never switches a flag off, so the later rows are read with the flags of the rows
  // above already set; the order of the rows matters.
  const struct {
    // Null: no flag is set and the default layout applies. There 2000123015002 splits into 2,
    // product 000123, weight 01500 in grams and check digit 2, so 1.5.
    const char* tabela;
    const char* campo;
    const char* etiqueta;
    // False still delivers the product number, with quantity 0: 9999 has no product row and 7 has
    // no price.
    bool ok;
    int64_t produto;
    double quantidade;
  } casos[] = {
      {nullptr, nullptr, "2000123015002", true, 123, 1.5},
      {"configuracao", "pdvcodbarrabalancaseisdigitospreco", "2000123012506", true, 123, 0.5},
      {"configuracao", "pdvcodbarrabalancapreco", "2012300012506", true, 123, 0.5},
      // Positions 6 and 7 belong to neither field.
      {"configuracao", "pdvcodbarrabalancapreco", "2012345012509", true, 123, 0.5},
      // 0.50 / 8.00 = 0.0625: ABNT rounding to three decimals keeps the even 2.
      {"configuracao", "pdvcodbarrabalancapreco", "2000800000505", true, 8, 0.062},
      {"configuracao", "pdvcodbarrabalancapreco", "2999900012504", false, 9999, 0},
      {"configuracao", "pdvcodbarrabalancapreco", "2000700012509", false, 7, 0},
      // Elgin DT: the product takes positions 2-7 and the weight 7-12, sharing position 7.
      {"configuracao2", "pdvcodbalancaelgindt", "2000123001500", true, 123, 300.15},
      {"configuracao2", "pdvcodbalancaelgindtcodigo5", "2001230015008", true, 123, 1.5},
      {"configuracao2", "pdvcodbalancaelgindtcodigo5", "2001231123450", true, 123, 112.345},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.etiqueta);
    if (c.tabela) Liga(c.tabela, c.campo);
    // Starts at -1, so that an output the decoder leaves unwritten cannot pass for the expected 0.
    int64_t produto = -1;
    double quantidade = -1;
    EXPECT_EQ(PDV::DecodificaEtiquetaBalanca(c.etiqueta, produto, quantidade), c.ok);
    EXPECT_EQ(produto, c.produto);
    EXPECT_DOUBLE_EQ(quantidade, c.quantidade);
  }
  // The check digit weighs the digits 1 and 3 in turn: 200012301500 sums to 28, so only 2
  // completes it and 1 or 9 are refused; with a leading 3 the sum is 29, so only 1 does.
  int64_t p;
  double q;
  // Letters, or a check digit that does not match: a misread label sells no weight.
  for (const char* c : {"20A0123015009", "2000123015001", "2000123015009", "3000123015004"})
    EXPECT_THROW(PDV::DecodificaEtiquetaBalanca(c, p, q), bv::EConvertError) << c;
}

TEST_F(Pesados, TheScaleWeightAndItsMessages)
{
  const QByteArray instavel = QByteArray("\x02") + "IIIII" + QByteArray("\x03");
  const struct {
    const char* nome;
    int modelo;
    // Empty: no answer is scripted and the scale stays silent.
    QByteArray resposta;
    double peso;
    // Null: the reading must show no message at all.
    const char* mensagem;
  } casos[] = {
      {"stable", kit::balToledo, QByteArray("\x02") + "01.250" + QByteArray("\x03"), 1.25, nullptr},
      {"negative", kit::balToledo, QByteArray("\x02") + "-III,III" + QByteArray("\x03"), 0,
       "Peso Negativo!\r\nTente Nova Leitura."},
      {"overload", kit::balToledo, QByteArray("\x02") + "+SSS,SSS" + QByteArray("\x03"), 0, "Sobrepeso!"},
      {"a signed weight", kit::balToledo, QByteArray("\x02") + "-1,250" + QByteArray("\x03"), 0,
       "Peso Negativo!\r\nTente Nova Leitura."},
      {"a weight beyond the field", kit::balToledo, QByteArray("\x02") + "001250000000" + QByteArray("\x03"), 0,
       "Sobrepeso!"},
      {"zero", kit::balToledo, QByteArray("\x02") + "000000" + QByteArray("\x03"), 0,
       "Peso Instável!\r\nTente Nova Leitura."},
      {"Toledo's own codes, told nothing", kit::balToledo, QByteArray("\x02") + "E" + QByteArray("\x03"), 0, nullptr},
      {"Toledo's C", kit::balToledo, QByteArray("\x02") + "C" + QByteArray("\x03"), 0, nullptr},
      {"silent", kit::balToledo, {}, 0,
       "Não Foi Possível Efetuar a Leitura do Peso\r\nVerifique a Balança e Tente Novamente."},
      {"unstable twice", kit::balToledo, instavel, 0, "Peso Instável!\r\nTente Nova Leitura."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    FakeSerial escala;
    // The byte 0x05 is the request for a weight; the fake port answers when it receives it.
    if (!c.resposta.isEmpty()) escala.Responde("\x05", c.resposta);
    estacao->BalancaTeste->SetModelo(c.modelo);
    estacao->BalancaTeste->SetPorta(escala.Dispositivo());
    EXPECT_DOUBLE_EQ(PDV::LePesoBalanca(1), c.peso);
    // The weight is released only when positive: 1.25 releases it, while the rows that end at 0
    // must leave it false, message or not.
    EXPECT_EQ(estacao->PesoLiberado, c.peso > 0);
    EXPECT_EQ(Mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    for (const auto& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, bv::TAPressioneESC) << "each reading's message has the one-key kind";
  }
  // The list was cleared at the start of each row, so this counts the last row alone; the unstable
  // case has to stay last.
  EXPECT_EQ(presenter->vistos.size(), 1u) << "two unstable readings: one message";
  {
    // Unstable every time: read once and once more, then told.
    presenter->vistos.clear();
    FakeSerial escala;
    escala.Responde("\x05", instavel);
    estacao->BalancaTeste->SetModelo(kit::balToledo);
    estacao->BalancaTeste->SetPorta(escala.Dispositivo());
    EXPECT_EQ(PDV::LePesoBalanca(1), 0);
    EXPECT_EQ(escala.Recebido().count('\x05'), 2) << "read twice in all";
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Peso Instável!\r\nTente Nova Leitura.")});
  }

  // Unstable at first, stable when read again: the second reading's weight, told nothing.
  {
    presenter->vistos.clear();
    FakeSerial escala;
    escala.Responde("\x05", instavel);
    // Answers are given in the order scripted: the first request gets the unstable reading, the
    // second 0.750.
    escala.Responde("\x05", QByteArray("\x02") + "00.750" + QByteArray("\x03"));
    estacao->BalancaTeste->SetModelo(kit::balToledo);
    estacao->BalancaTeste->SetPorta(escala.Dispositivo());
    EXPECT_DOUBLE_EQ(PDV::LePesoBalanca(1), 0.75);
    EXPECT_TRUE(estacao->PesoLiberado);
    EXPECT_EQ(Mensagens(), QStringList{});
    EXPECT_EQ(escala.Recebido().count('\x05'), 2) << "read twice";
  }

  presenter->vistos.clear();
  estacao->BalancaTeste->SetPorta("/dev/pts/no-such-scale");
  EXPECT_EQ(PDV::LePesoBalanca(1), 0);
  EXPECT_EQ(Mensagens(), QStringList{"Porta /dev/pts/no-such-scale não encontrada"});
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Tipo, bv::TAPressioneESC);

  // Any other failure (here no scale at all) is passed over: no weight, nothing shown.
  presenter->vistos.clear();
  // Set to true beforehand, so that false afterwards shows the failed reading took the release
  // back.
  estacao->PesoLiberado = true;
  // Leaves the station without a scale, so this step comes after the readings that need one.
  estacao->BalancaTeste.reset();
  EXPECT_EQ(PDV::LePesoBalanca(1), 0);
  EXPECT_FALSE(estacao->PesoLiberado);
  EXPECT_EQ(Mensagens(), QStringList{});
}

// A scale that never answers, keeping the time-out of each reading it is asked for.
class BalancaMuda final : public bvtest::BalancaFalsa {
public:
  // One entry per call of LePeso, which also tells how often the scale was asked.
  std::vector<int> tempos;
  bool Ativo() const override { return true; }
  int Modelo() const override { return kit::balToledo; }
  double LePeso(int milissegundos) override
  {
    tempos.push_back(milissegundos);
    return 0;
  }
  // Not 0, so a plain copy into the station's field would fail the test below, which expects 0
  // there.
  double UltimoPesoLido() const override { return -9; }
};

TEST_F(Pesados, TheScaleIsGivenTwoSecondsToAnswerAndNoEarlierWeightIsKept)
{
  const auto muda = std::make_shared<BalancaMuda>();
  // Takes the place of the scale connected in SetUp.
  estacao->LigaBalanca(muda);
  // The weight of an earlier reading is no weight of this one, which delivers none.
  estacao->PesoLido = 3.5;
  estacao->UltimoPesoLido = 3.5;
  estacao->PesoLiberado = true;
  EXPECT_EQ(PDV::LePesoBalanca(1), 0);
  // A single entry also shows that an unanswered reading is not repeated, unlike an unstable one.
  EXPECT_EQ(muda->tempos, std::vector<int>{2000});
  EXPECT_FALSE(estacao->PesoLiberado);
  EXPECT_EQ(estacao->PesoLido, 0);
  EXPECT_EQ(estacao->UltimoPesoLido, 0);
}

} // namespace

} // namespace test_balanca
