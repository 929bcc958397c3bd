// The prescription book: the controlled medicines listed at the finishing of a pharmacy's sale, a
// prescription with its batches for each (the batches adding up to the item's quantity), the blank
// prescriber stored as none, a cancelled new prescription, the prescriber register, and the batches
// given back once when the item is cancelled; a sale finished without a controlled medicine's
// prescription and batches, however the list was left, never issued and stored with nothing of them.
#include "ambiente_farmacia.h"
#include "entities/product/Controller.LoteProdutoVendaNF.h"
#include "frame/uDM1Sql.h"
#include "frame/uDMUteis.h"
#include "frame/uSelecionaClienteRegras.h"
#include "persistence/bvTransacao.h"
#include "pharmacy/uDMReceituario.h"
#include "pharmacy/uReceituario.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"
#include "till/uSelecionaAdicionaisRegras.h"
#include "till/uVisualizarVendasRegras.h"

#include <algorithm>
#include <future>
#include <thread>

namespace test_receituario {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using namespace bv::farmacia;
namespace G = bv::pdv::ganchos;

// The batch of that number chosen in the batch entry.
void Escolhe(TPedidoLoteProdutoVenda& e, const QString& numero)
{
  for (size_t i = 0; i < e.Lotes.size(); ++i)
    if (e.Lotes[i].Numerolote == numero) e.Escolhido = int(i);
}

class Receituario : public bvtest::AmbienteFarmacia {
protected:
  // The batch entry answered with the batch of that number and a quantity.
  void Lote(const QString& numero, double quantidade, bool confirma = true)
  {
    presenter->janelas.push_back([=](bv::ui::PedidoJanela& p) {
      auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(p);
      Escolhe(e, numero);
      e.Quantidade = quantidade;
      return confirma && e.Confirma();
    });
  }
  // The draft written as the finishing writes it.
  void Grava(const std::function<void(bv::db::Connection*)>& grava)
  {
    bv::EmTransacao(Conexao(), [&] { grava(Conexao()); });
  }
  static QString Estoque()
  {
    return Texto(
        "select string_agg(quantidadelote::float8::text, ',' order by codloteproduto) from loteproduto");
  }
  // A sale of two of product 20 whose prescription, numbered Numero, takes both from batch CZ-02, written as the
  // finishing writes it. Answers the sale.
  int VendaComReceita(const QString& Numero)
  {
    const int codvenda = VendaCom({{20, 2}});
    const int seq = Sequencia(codvenda, 20);
    presenter->janelas.push_back([this, Numero](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TReceitaRegras&>(p);
      r.R.Numeroreceituario = Numero;
      Lote("CZ-02", 2);
      r.InserirLote();
      return r.Gravar();
    });
    auto rascunho = std::make_shared<TRascunhoReceituario>();
    uReceituario::InsereReceita(rascunho, seq);
    rascunho->Grava(Conexao());
    return codvenda;
  }
  int Sequencia(int codvenda, int codproduto)
  {
    return bvtest::sql::Coluna("select sequencia from produtovenda where codvenda = :v and codproduto = :p",
                               {{"v", codvenda}, {"p", codproduto}})
        .join(" | ")
        .toInt();
  }
};

TEST_F(Receituario, FinishingListsTheControlledItemsAndEachGetsItsPrescriptionWithBatchesForItsQuantity)
{
  const int codvenda = VendaCom({{20, 3}, {21, 1}, {30, 2}});
  const int clonazepam = Sequencia(codvenda, 20);
  // The list at the finishing: the two prescription items, not the soap.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& l = dynamic_cast<TListaMedicamentosRegras&>(p);
    EXPECT_EQ(l.Linhas.size(), 2u);
    l.Atual = 0;
    // The prescription form: batches are taken until they cover the 3 units; Gravar asks for none of them.
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& pr) {
      auto& r = dynamic_cast<TReceitaRegras&>(pr);
      EXPECT_EQ(r.Medicamento, "Clonazepam 2mg");
      EXPECT_EQ(DMReceituario->tipomovimento, "VENDA");
      EXPECT_EQ(r.R.Tiporeceituario, "Notificação Azul");
      EXPECT_EQ(r.R.Uf, "SP");
      r.R.Numeroreceituario = QStringLiteral("AZ-123");
      r.R.Dataprescricao = QDate(2026, 12, 10);
      r.R.Codprescritor = 0; // the blank entry
      Lote("CZ-01", 1);      // its only unit
      r.InserirLote();
      EXPECT_LT(r.R.Codreceituario, 0) << "kept in the draft before its first batch";
      EXPECT_EQ(Texto("select count(*) from receituario"), "0");
      EXPECT_TRUE(r.Gravar());
      // CZ-02: more than the 2 still needed is refused.
      presenter->janelas.push_back([this](bv::ui::PedidoJanela& pl) {
        auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(pl);
        EXPECT_EQ(e.Necessaria(), 2) << "what the item still lacks";
        // Nothing proposed: an untouched quantity asks for one.
        EXPECT_EQ(e.Quantidade, 0);
        Escolhe(e, QStringLiteral("CZ-02"));
        presenter->vistos.clear();
        EXPECT_FALSE(e.Confirma());
        EXPECT_EQ(presenter->Textos(), QStringList{"Informe a Quantidade!"});
        e.Quantidade = 3;
        EXPECT_FALSE(e.Confirma());
        e.Quantidade = 2;
        return e.Confirma();
      });
      r.InserirLote();
      EXPECT_EQ(r.Foco, "cbbPrescritor");
      presenter->vistos.clear();
      r.InserirLote();
      EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade informada já e suficiente!"});
      return r.Gravar();
    });
    l.Receita();
    EXPECT_TRUE(l.Linhas[0].Completo());
    EXPECT_EQ(l.Linhas[0].Numeroreceituario, "AZ-123");
    presenter->vistos.clear();
    presenter->respostas["Há Medicamento Controlado Sem Receita ou Sem Todos os Lotes, Deseja Sair Assim Mesmo?"] = true;
    return l.Sair();
  });
  ASSERT_TRUE(G::SolicitaReceituario);
  const auto coletado = G::SolicitaReceituario(codvenda);
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFListaMedicamentos", "TFReceita", "TFLoteProdutoVenda",
                                                   "TFLoteProdutoVenda"}));
  EXPECT_FALSE(coletado.Completo) << "the amoxicillin has none";
  EXPECT_EQ(Texto("select count(*) from receituario") + "/" +
                Texto("select count(*) from loteprodutovendanf") + "/" + Estoque(),
            "0/0/1,10,5")
      << "nothing written while the list is on screen";
  ASSERT_TRUE(coletado.Grava);
  Grava(coletado.Grava);
  EXPECT_EQ(bvtest::sql::Coluna("select coalesce(codprescritor, 0) || '/' || numeroreceituario || '/' || "
                                "dataprescricao from receituario where sequenciaprodutovenda = :s",
                                {{"s", clonazepam}})
                .join(" | "),
            "0/AZ-123/2026-12-10");
  EXPECT_EQ(
      Texto("select string_agg(quantidadelote::float8::text, ',' order by codloteproduto) from loteproduto"),
      "0,8,5");

  // The item cancelled: its batches go back, once.
  PDV::CancelaItemVenda(codvenda, clonazepam, QStringLiteral("teste"));
  EXPECT_EQ(
      Texto("select string_agg(quantidadelote::float8::text, ',' order by codloteproduto) from loteproduto"),
      "1,10,5");
  for (const QString& cod : bvtest::sql::Coluna("select codloteprodutovendanf from loteprodutovendanf"))
    TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(cod.toInt());
  EXPECT_EQ(
      Texto("select string_agg(quantidadelote::float8::text, ',' order by codloteproduto) from loteproduto"),
      "1,10,5");
}

TEST_F(Receituario, ACancelledNewPrescriptionGoesButItsBatchStays)
{
  const int codvenda = VendaCom({{21, 2}});
  const int seq = Sequencia(codvenda, 21);
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    Lote("AM-01", 1);
    r.InserirLote();
    return false;
  });
  const auto rascunho = std::make_shared<TRascunhoReceituario>();
  uReceituario::InsereReceita(rascunho, seq);
  EXPECT_EQ(Texto("select count(*) from loteprodutovendanf"), "0");
  rascunho->Grava(Conexao());
  EXPECT_EQ(Texto("select count(*) from receituario"), "0");
  EXPECT_EQ(
      Texto(
          "select count(*) || '/' || sum(qlote)::float8 from loteprodutovendanf where cancelado is not true"),
      "1/1");
  EXPECT_EQ(Texto("select quantidadelote::float8 from loteproduto where codloteproduto = 3"), "4");
}

// A stored batch cancelled afterwards is no longer the item's: the list counts none for it.
TEST_F(Receituario, ACancelledStoredBatchNoLongerCountsForItsItem)
{
  const int codvenda = VendaComReceita(QStringLiteral("AZ-7"));
  TListaMedicamentosRegras l;
  l.Codvenda = codvenda;
  l.Abre();
  ASSERT_EQ(l.Linhas.size(), 1u);
  ASSERT_TRUE(l.Linhas[0].Completo());

  TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(
      int(bvtest::Scalar(*Conexao(), QStringLiteral("select codloteprodutovendanf from loteprodutovendanf"))),
      Conexao());
  TListaMedicamentosRegras depois;
  depois.Codvenda = codvenda;
  depois.Abre();
  ASSERT_EQ(depois.Linhas.size(), 1u);
  EXPECT_EQ(depois.Linhas[0].QuantidadeLotes, 0);
  EXPECT_FALSE(depois.Linhas[0].Completo());
}

// An item's stored batches come by their keys, however the table holds them: the row of the lower key,
// stored after the other, is still listed first.
TEST_F(Receituario, AnItemsStoredBatchesComeByTheirKeys)
{
  const int codvenda = VendaCom({{20, 2}});
  const int seq = Sequencia(codvenda, 20);
  Executa("insert into loteprodutovendanf (codloteprodutovendanf, sequenciaprodutovenda, codproduto, codloteproduto, "
          "qlote, codvenda, cancelado) values (901, :s, 20, 1, 1, :v, false), (900, :s, 20, 2, 1, :v, false)",
          {{"s", seq}, {"v", codvenda}});
  QStringList lotes;
  TRascunhoReceituario lido;
  for (const auto& l : lido.ItemDe(kVenda, codvenda, seq, 20).Lotes) lotes << l.Numerolote;
  EXPECT_EQ(lotes, (QStringList{"CZ-02", "CZ-01"}));
}

// Two items of one sale, each given its own prescription: the second item's number is also an order
// item's, and a new prescription for it is still the sale's item. Each row is stored with what was
// entered for it, the defaults of the first and the choices of the second.
TEST_F(Receituario, EachItemOfASaleKeepsItsOwnPrescription)
{
  const int codvenda = VendaCom({{20, 1}, {21, 1}});
  const int amoxicilina = Sequencia(codvenda, 21);
  Executa("delete from produtopedidovenda; delete from pedidovenda;"
          "insert into pedidovenda (codpedidovenda, datapedido, codcliente) values (70, '2026-12-01', 1)");
  Executa("insert into produtopedidovenda (codprodutopedidovenda, codpedidovenda, codproduto, quantidade) values "
          "(:s, 70, 20, 4)",
          {{"s", amoxicilina}});
  TListaMedicamentosRegras l;
  l.Codvenda = codvenda;
  l.Abre();
  ASSERT_EQ(l.Linhas.size(), 2u);
  struct Caso {
    int codproduto;
    const char *numero, *lote, *tipo, *uf, *uso;
  };
  for (const Caso& c : {Caso{20, "AZ-1", "CZ-01", nullptr, nullptr, nullptr},
                        Caso{21, "AM-2", "AM-01", "Receita Antimicrobiano em 2 vias", "EX", "Veterinario"}}) {
    for (size_t i = 0; i < l.Linhas.size(); ++i)
      if (l.Linhas[i].Codproduto == c.codproduto) l.Atual = int(i);
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TReceitaRegras&>(p);
      EXPECT_EQ(r.Tipomovimento, "VENDA");
      r.R.Numeroreceituario = QString::fromUtf8(c.numero);
      if (c.tipo) r.R.Tiporeceituario = QString::fromUtf8(c.tipo);
      if (c.uf) r.R.Uf = QString::fromUtf8(c.uf);
      if (c.uso) r.R.Tipouso = QString::fromUtf8(c.uso);
      Lote(QString::fromUtf8(c.lote), 1);
      r.InserirLote();
      return r.Gravar();
    });
    presenter->vistos.clear();
    l.Receita();
    EXPECT_TRUE(presenter->Textos().isEmpty()) << c.numero;
  }
  QStringList numeros;
  for (const auto& linha : l.Linhas)
    numeros << QString::number(linha.Codproduto) + ':' + linha.Numeroreceituario;
  numeros.sort();
  EXPECT_EQ(numeros, (QStringList{"20:AZ-1", "21:AM-2"}));
  l.Rascunho->Grava(Conexao());
  EXPECT_EQ(bvtest::sql::Coluna("select codproduto || '/' || (codvenda = :v) || '/' || (sequenciaprodutovenda = "
                                "(select sequencia from produtovenda where codvenda = :v and codproduto = "
                                "r.codproduto)) || '/' || coalesce(codpedidovenda, 0) || '/' || numeroreceituario "
                                "|| '/' || tiporeceituario || '/' || uf || '/' || tipouso from receituario r "
                                "order by codproduto",
                                {{"v", codvenda}}),
            (QStringList{"20/true/true/0/AZ-1/Notificação Azul/SP/Humano",
                         "21/true/true/0/AM-2/Receita Antimicrobiano em 2 vias/EX/Veterinario"}));
}

// A stored prescription taken up again keeps its own buyer, not the sale's customer.
TEST_F(Receituario, AnEditedPrescriptionKeepsItsBuyer)
{
  const int codvenda = VendaCom({{20, 1}});
  Executa("update venda set codcliente = 1 where codvenda = :v", {{"v", codvenda}});
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (7, 'Zeca Souza', '')");
  Executa("insert into receituario (codreceituario, codcliente, codvenda, sequenciaprodutovenda, codproduto, "
          "numeroreceituario) values (500, 7, :v, :s, 20, 'AZ-5')",
          {{"v", codvenda}, {"s", Sequencia(codvenda, 20)}});
  TListaMedicamentosRegras l;
  l.Codvenda = codvenda;
  l.Abre();
  ASSERT_EQ(l.Linhas.size(), 1u);
  l.Atual = 0;
  int comprador = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    comprador = dynamic_cast<TReceitaRegras&>(p).R.Codcliente;
    return false;
  });
  l.Alterar();
  EXPECT_EQ(comprador, 7);
}

// A new prescription is for human use and bought by the sale's customer; its batch is taken whatever the
// batch's balance, which may go below zero.
TEST_F(Receituario, ANewPrescriptionIsForHumanUseAndItsBatchMayTakeMoreThanTheBalance)
{
  const int codvenda = VendaCom({{20, 3}});
  Executa("update venda set codcliente = 1 where codvenda = :v", {{"v", codvenda}});
  const int seq = Sequencia(codvenda, 20);
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    EXPECT_EQ(r.R.Tipouso, "Humano");
    EXPECT_EQ(r.R.Codcliente, 1);
    Lote("CZ-01", 3); // its balance is 1
    r.InserirLote();
    EXPECT_EQ(r.QuantidadeLotes(), 3);
    return r.Gravar();
  });
  const auto rascunho = std::make_shared<TRascunhoReceituario>();
  uReceituario::InsereReceita(rascunho, seq);
  rascunho->Grava(Conexao());
  EXPECT_EQ(Texto("select tipouso || '/' || codcliente from receituario"), "Humano/1");
  EXPECT_EQ(Estoque(), "-2,10,5");
  // The batch below zero is still offered by the batch entry.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    QStringList lotes;
    for (const auto& l : dynamic_cast<TPedidoLoteProdutoVenda&>(p).Lotes)
      lotes << l.Numerolote + ':' + QString::number(l.Saldo);
    EXPECT_EQ(lotes.join(' '), "CZ-01:-2 CZ-02:10");
    return false;
  });
  TLoteEscolhido escolhido;
  EXPECT_FALSE(EscolheLoteProdutoVenda(20, 1, 0, escolhido));
  EXPECT_EQ(presenter->janelasVistas.last(), "TFLoteProdutoVenda");
}

TEST_F(Receituario, TheListsKeysOnItemsWithAndWithoutPrescription)
{
  const int codvenda = VendaCom({{20, 1}});
  TListaMedicamentosRegras l;
  l.Codvenda = codvenda;
  l.Abre();
  l.Atual = 0;
  for (auto f : {&TListaMedicamentosRegras::Alterar, &TListaMedicamentosRegras::Apagar})
    (l.*f)();
  EXPECT_EQ(presenter->Textos(), (QStringList{"Produto Não Possui Receita", "Produto Não Possui Receita"}));
  // A double click: a new prescription for an item without one, the stored one for an item with one.
  const auto duploClique = [&] {
    QString aberta = QStringLiteral("none");
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      const auto& r = dynamic_cast<TReceitaRegras&>(p);
      aberta = r.R.Codreceituario > 0 ? r.R.Numeroreceituario : QStringLiteral("new");
      return false;
    });
    l.DuploClique();
    return aberta;
  };
  EXPECT_EQ(duploClique(), "new");
  Executa("insert into receituario (codvenda, sequenciaprodutovenda, codproduto, numeroreceituario) "
          "values (:v, :s, 20, 'N1')",
          {{"v", codvenda}, {"s", Sequencia(codvenda, 20)}});
  // A draft reads the stored rows once: the list opened again on a new one sees the row.
  l.Rascunho = std::make_shared<TRascunhoReceituario>();
  l.Abre();
  EXPECT_EQ(duploClique(), "N1");
  // A prescription changed with OK: kept in the draft, the list not read again.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TReceitaRegras&>(p).R.Numeroreceituario = QStringLiteral("N2");
    return true;
  });
  l.Alterar();
  EXPECT_EQ(l.Linhas[0].Numeroreceituario, "N1") << "not read again after Alterar";
  l.Abre();
  EXPECT_EQ(l.Linhas[0].Numeroreceituario, "N2");
  presenter->vistos.clear();
  l.Receita();
  EXPECT_EQ(presenter->Textos(), QStringList{"Produto Já Possui Receita"});
  // "Não" keeps it.
  presenter->respostas["Deseja Apagar a Receita do Produto Selecionado?"] = false;
  l.Apagar();
  EXPECT_TRUE(l.Linhas[0].TemReceita());
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TANaoSim})) << "a notice, then a question";
  presenter->respostas["Deseja Apagar a Receita do Produto Selecionado?"] = true;
  l.Apagar();
  EXPECT_FALSE(l.Linhas[0].TemReceita());
  EXPECT_EQ(Texto("select count(*) from receituario"), "1") << "deleted when the draft is written";
  l.Rascunho->Grava(Conexao());
  EXPECT_EQ(Texto("select count(*) from receituario"), "0");
  // A sale whose only prescription item is cancelled shows nothing.
  PDV::CancelaItemVenda(codvenda, Sequencia(codvenda, 20), QStringLiteral("teste"));
  presenter->janelasVistas.clear();
  uReceituario::SolicitaReceituario(codvenda);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
}

// Deleting a prescription takes only its row: the item's batches stay live and the balances as they were.
// The form it was taken up in lists the blank prescriber first and the buyers by name; left without OK,
// what it changed is not kept.
TEST_F(Receituario, DeletingAPrescriptionLeavesItsBatchesAndTheirBalances)
{
  Executa(
      "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (7, 'Zeca Souza', ''), "
      "(8, 'Ana Lima', ''); insert into prescritor (codprescritor, nomeprescritor) values (60, 'Dr. Caio')");
  const int codvenda = VendaComReceita(QStringLiteral("AZ-9"));
  const int seq = Sequencia(codvenda, 20);
  ASSERT_EQ(Texto("select count(*) from receituario"), "1");
  ASSERT_EQ(Estoque(), "1,8,5");

  TListaMedicamentosRegras l;
  l.Codvenda = codvenda;
  l.Abre();
  l.Atual = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    r.R.Numeroreceituario = QStringLiteral("MUDADO"); // left without OK: not kept
    QStringList prescritores, compradores;
    for (const auto& x : r.Prescritores)
      prescritores << QString::number(x.Codprescritor) + u' ' + x.Nomeprescritor;
    for (const auto& x : r.Clientes)
      compradores << x.Nome;
    EXPECT_EQ(prescritores, (QStringList{"0 ", "60 Dr. Caio"}));
    EXPECT_EQ(compradores, (QStringList{"Ana Lima", "Maria da Silva", "Zeca Souza"}));
    return false;
  });
  l.Alterar();
  l.Abre();
  EXPECT_EQ(l.Linhas[0].Numeroreceituario, "AZ-9");
  // "Não" keeps it.
  presenter->respostas["Deseja Apagar a Receita do Produto Selecionado?"] = false;
  l.Apagar();
  EXPECT_TRUE(l.Linhas[0].TemReceita());
  presenter->respostas["Deseja Apagar a Receita do Produto Selecionado?"] = true;
  l.Apagar();
  EXPECT_FALSE(l.Linhas[0].TemReceita());
  l.Rascunho->Grava(Conexao());
  EXPECT_EQ(Texto("select count(*) from receituario"), "0");
  EXPECT_EQ(Texto("select count(*) || '/' || sum(qlote)::float8 || '/' || bool_and(not voltouestoque) from "
                  "loteprodutovendanf where sequenciaprodutovenda = :s and cancelado is not true",
                  {{"s", seq}}),
            "1/2/true");
  EXPECT_EQ(Estoque(), "1,8,5");
}

TEST_F(Receituario, TheListAndThePrescriberSearchOrderByATitleClickAndKeepTheChosenRow)
{
  const int codvenda = VendaCom({{21, 1}, {20, 3}});
  TListaMedicamentosRegras l;
  l.Codvenda = codvenda;
  l.Abre();
  const auto produtos = [&] {
    QStringList r;
    for (const auto& m : l.Linhas) r << QString::number(m.Codproduto);
    return r.join(u',');
  };
  ASSERT_EQ(produtos(), "21,20"); // the sale's order
  l.Atual = 0;
  const struct {
    int coluna;
    const char* ordem;
  } cliques[] = {{2, "21,20"}, {2, "20,21"}, {3, "21,20"}, {1, "20,21"},
                 {4, "21,20"}, {5, "20,21"}, {6, "21,20"}}; // controlled, antimicrobial, MS register
  for (const auto& c : cliques) {
    SCOPED_TRACE(c.coluna);
    l.OrdenaPorColuna(c.coluna);
    EXPECT_EQ(produtos(), QString::fromLatin1(c.ordem));
    EXPECT_EQ(l.Linhas[size_t(l.Atual)].Codproduto, 21); // the chosen row follows
  }
  l.Abre(); // read again, in the order chosen
  EXPECT_EQ(produtos(), "21,20");

  Executa("insert into prescritor (nomeprescritor, conselho, inscricao, uf) values ('Dra. Ana', 'CRO', '9', 'RJ'), "
          "('Dr. Bruno', 'CRM', '1', 'SP')");
  TPesquisaPrescritorRegras busca;
  busca.Abre();
  busca.OrdenaPorColuna(2); // "Conselho"
  ASSERT_EQ(busca.Linhas.size(), 2u);
  EXPECT_EQ(busca.Linhas[0].Nomeprescritor, "Dr. Bruno");
  busca.Filtra(QStringLiteral("d")); // the search keeps the order
  EXPECT_EQ(busca.Linhas[0].Nomeprescritor, "Dr. Bruno");
  busca.OrdenaPorColuna(2);
  EXPECT_EQ(busca.Linhas[0].Nomeprescritor, "Dra. Ana");
}

TEST_F(Receituario, ThePrescriberRegisterNeedsItsFourFieldsAndMasksThePhones)
{
  // Any one of the four left blank keeps the register open.
  for (QString TPrescritor::*campo :
       {&TPrescritor::Nomeprescritor, &TPrescritor::Conselho, &TPrescritor::Inscricao, &TPrescritor::Uf}) {
    TCadastroPrescritorRegras r;
    r.P.Nomeprescritor = QStringLiteral("Dr. João");
    r.P.Conselho = QStringLiteral("CRM");
    r.P.Inscricao = QStringLiteral("123456");
    r.P.Uf = QStringLiteral("SP");
    r.P.*campo = QStringLiteral("  ");
    presenter->vistos.clear();
    EXPECT_FALSE(r.Confirmar());
    EXPECT_EQ(presenter->Textos(), QStringList{"Verifique Os Campos Em Negrito!"});
  }
  presenter->vistos.clear();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& c = dynamic_cast<TCadastroPrescritorRegras&>(p);
    c.P.Nomeprescritor = QStringLiteral("Dr. João");
    c.P.Conselho = QStringLiteral("CRM");
    c.P.Uf = QStringLiteral("SP");
    EXPECT_FALSE(c.Confirmar());
    c.P.Inscricao = QStringLiteral("123456");
    c.P.Telefone01 = QStringLiteral("1133334444");
    c.P.Telefone02 = QStringLiteral("123");
    c.P.Telefone03 = QStringLiteral("11933334444"); // a mobile's mask fills the column
    return c.Confirmar();
  });
  // Today, read on both sides of the call so that a midnight between them cannot fail it.
  const QString antes = QDate::currentDate().toString(Qt::ISODate);
  const int cod = uReceituario::CadastraPrescritor();
  const QString depois = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_GT(cod, 0);
  EXPECT_EQ(presenter->Textos(), (QStringList{"Verifique Os Campos Em Negrito!", "Operação realizada com sucesso!"}));
  // Stored when the operator is told so, whatever becomes of the sale.
  EXPECT_EQ(bvtest::sql::Coluna(QStringLiteral("select codprescritor || '/' || nomeprescritor || '/' || telefone01 || "
                                               "'/' || telefone02 || '/' || telefone03 || '/' || (datacadastro in (date '%1', date '%2')) "
                                               "from prescritor")
                                    .arg(antes, depois))
                .join(" | "),
            QString::number(cod) + "/Dr. João/(11)3333-4444/123/(11)93333-4444/true");
  TPesquisaPrescritorRegras busca;
  busca.Abre();
  busca.Filtra(QStringLiteral("joão"));
  EXPECT_EQ(busca.Escolhido(), cod);
  busca.Filtra(QStringLiteral(" joão "));
  EXPECT_EQ(busca.Escolhido(), cod) << "the text trimmed";
  busca.Filtra(QStringLiteral("maria"));
  EXPECT_EQ(busca.Escolhido(), 0);
  busca.Filtra(QString());
  EXPECT_EQ(busca.Linhas.size(), 1u) << "an empty text shows every prescriber again";
  EXPECT_EQ(busca.Escolhido(), cod);
}

// Cancelling the prescriber register or the batch entry stores nothing and says so.
TEST_F(Receituario, ACancelledRegisterOrBatchEntryStoresNothingAndSaysSo)
{
  const QString cancelada = QStringLiteral("Operação Cancelada Com Sucesso!");
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
  EXPECT_EQ(uReceituario::CadastraPrescritor(), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{cancelada});
  EXPECT_EQ(Texto("select count(*) from prescritor"), "0");

  presenter->vistos.clear();
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
  TLoteEscolhido escolhido;
  EXPECT_FALSE(EscolheLoteProdutoVenda(20, 1, 0, escolhido));
  EXPECT_EQ(presenter->janelasVistas.last(), "TFLoteProdutoVenda");
  EXPECT_EQ(presenter->Textos(), QStringList{cancelada});
}

// The prescription of a sales-order item: the item found by its codprodutopedidovenda, with the order's date
// and customer; the prescription and its batches name the order and the item, no sale; taken up again by its
// key, it is the order's item again, its batches listed.
TEST_F(Receituario, AnOrderItemsPrescriptionAndBatchesReferToTheOrder)
{
  Executa("delete from produtopedidovenda; delete from pedidovenda;"
          "insert into pedidovenda (codpedidovenda, datapedido, codcliente) values (70, '2026-12-01', 1);"
          "insert into produtopedidovenda (codprodutopedidovenda, codpedidovenda, codproduto, quantidade) values "
          "(9001, 70, 20, 2)");
  const auto rascunho = std::make_shared<TRascunhoReceituario>();
  bv::farmacia::CriarDMReceituario();
  ASSERT_NE(DMReceituario, nullptr);
  DMReceituario->tipomovimento = kVenda;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    EXPECT_EQ(r.Tipomovimento, "PEDIDOVENDA");
    EXPECT_EQ(DMReceituario->tipomovimento, "PEDIDOVENDA");
    EXPECT_EQ(r.Medicamento, "Clonazepam 2mg");
    EXPECT_EQ(r.Quantidade, 2);
    EXPECT_EQ(r.DataVenda, QDate(2026, 12, 1));
    EXPECT_EQ(r.R.Codcliente, 1);
    r.R.Numeroreceituario = QStringLiteral("PV-1");
    Lote("CZ-02", 2);
    r.InserirLote();
    EXPECT_EQ(r.Foco, "cbbPrescritor");
    return r.Gravar();
  });
  uReceituario::InsereReceita(rascunho, 9001);
  rascunho->Grava(Conexao());
  EXPECT_EQ(
      bvtest::sql::Coluna("select coalesce(codvenda, 0) || '/' || coalesce(sequenciaprodutovenda, 0) || "
                          "'/' || codpedidovenda || '/' || sequenciaprodutopedidovenda || '/' || "
                          "numeroreceituario || '/' || codcliente from receituario")
          .join(" | "),
      "0/0/70/9001/PV-1/1");
  // The batch's number and dates go with it: its purchase date is the NFC-e's date of manufacture.
  EXPECT_EQ(bvtest::sql::Coluna("select coalesce(codvenda, 0) || '/' || codpedidovenda || '/' || "
                                "sequenciaprodutovenda || '/' || qlote::float8 || '/' || nlote || '/' || dfab || "
                                "'/' || dval from loteprodutovendanf")
                .join(" | "),
            "0/70/9001/2/CZ-02/2026-06-30/2027-06-30");
  EXPECT_EQ(Estoque(), "1,8,5");

  const int cod = bvtest::sql::Coluna("select codreceituario from receituario").join(" | ").toInt();
  // A sale item of the same number: the form still shows the order's medicine.
  Executa("update produtovenda set sequencia = 9001 where codvenda = :v", {{"v", VendaCom({{21, 5}})}});
  const auto outro = std::make_shared<TRascunhoReceituario>();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    EXPECT_EQ(r.Tipomovimento, "PEDIDOVENDA");
    EXPECT_EQ(r.Medicamento + '/' + QString::number(r.Quantidade) + '/' + r.DataVenda.toString(Qt::ISODate),
              "Clonazepam 2mg/2/2026-12-01");
    EXPECT_EQ(r.Lotes.size(), 1u);
    presenter->vistos.clear();
    r.InserirLote();
    EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade informada já e suficiente!"});
    r.R.Cid = QStringLiteral("F41");
    return r.Gravar();
  });
  DMReceituario->tipomovimento = kVenda;
  uReceituario::AlteraReceita(outro, cod);
  EXPECT_EQ(DMReceituario->tipomovimento, "PEDIDOVENDA") << "kept after the call";
  outro->Grava(Conexao());
  EXPECT_EQ(
      Texto("select count(*) || '/' || min(cid) || '/' || min(sequenciaprodutopedidovenda) from receituario"),
      "1/F41/9001");
  // A sale item of the same number is another item: it sees none of the order's.
  TRascunhoReceituario venda;
  EXPECT_EQ(venda.ItemDe(kVenda, 1, 9001, 20).QuantidadeLotes(), 0);
  EXPECT_EQ(venda.ItemDe(kVenda, 1, 9001, 20).Receita.Codreceituario, 0);
}

// The prescription book's statements belong to its data module: the list, the form's prescriber and
// customer lists, the item, its medicine and batches and a stored prescription are each prepared the
// first time and only run again afterwards, on the one module of the run.
TEST_F(Receituario, TheModulesStatementsArePreparedOnceAndThenOnlyRunAgain)
{
  const int codvenda = VendaCom({{20, 3}});
  const int sequencia = Sequencia(codvenda, 20);
  Executa(QStringLiteral("insert into receituario (codvenda, sequenciaprodutovenda, codproduto, numeroreceituario) "
                         "values (%1, %2, 20, 'AZ-9')")
              .arg(codvenda)
              .arg(sequencia));
  const int cod = Texto("select codreceituario from receituario").toInt();
  const auto le = [&] {
    TListaMedicamentosRegras lista;
    lista.Codvenda = codvenda;
    lista.Abre();
    ASSERT_EQ(lista.Linhas.size(), 1u);
    EXPECT_EQ(lista.Linhas[0].Numeroreceituario, "AZ-9");
    const auto rascunho = std::make_shared<TRascunhoReceituario>();
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TReceitaRegras&>(p);
      EXPECT_EQ(r.Medicamento, "Clonazepam 2mg");
      EXPECT_EQ(r.Prescritores.size(), 1u) << "the blank entry";
      EXPECT_FALSE(r.Clientes.empty());
      return false;
    });
    uReceituario::AlteraReceita(rascunho, cod);
  };
  QStringList primeira, segunda;
  bvtest::IdasAoBanco(le, &primeira);
  ASSERT_NE(DMReceituario, nullptr);
  const TDMReceituario* modulo = DMReceituario;
  bvtest::IdasAoBanco(le, &segunda);
  EXPECT_EQ(DMReceituario, modulo);
  const char* const doModulo[] = {"from venda v inner join produtovenda pv", // QListaControlados
                                  "from receituario where codreceituario",    // TabReceita
                                  "from loteprodutovendanf l",                 // QListaLoteReceita
                                  "union all select codprescritor",            // QListaPrescritor
                                  "from cliente order by",                     // QListaCliente
                                  "p.registroms, pv.quantidade",              // QMedicamentoReceita
                                  "m where m.tipo = "};                        // QMedicamentos
  // Each sent with its preparation the first time only: one sending more in the first pass than in the
  // second, where each is only run.
  for (const char* m : doModulo) {
    SCOPED_TRACE(m);
    const auto vezes = [m](const QStringList& l) { return l.filter(QLatin1String(m)).size(); };
    EXPECT_GE(vezes(segunda), 1);
    EXPECT_EQ(vezes(primeira), vezes(segunda) + 1);
  }
}

// The prescription form's own buttons: "Apagar" with no batch only says so, "Não" keeps the batch, "Sim"
// removes it (a stored one is cancelled, its units back, when the draft is written); the patient box
// empties the patient while the buyer is the patient; the prescriber and buyer searches select the one
// chosen and clear the field when none is.
TEST_F(Receituario, ThePrescriptionFormRemovesBatchesAndFollowsItsPatientBoxAndSearches)
{
  // The customer selection's list lives in the utility module.
  bv::db::Connection conexaoUteis;
  bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
  conexaoUteis.Connect();
  TDMUteis uteis(nullptr, &conexaoUteis);
  Executa("insert into prescritor (codprescritor, nomeprescritor, conselho, inscricao, uf) values "
          "(60, 'Dr. Caio', 'CRM', '5', 'SP'), (61, 'Dra. Lia', 'CRO', '6', 'RJ')");
  const int codvenda = VendaCom({{20, 2}});
  const int seq = Sequencia(codvenda, 20);
  const auto rascunho = std::make_shared<TRascunhoReceituario>();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    presenter->vistos.clear();
    r.ApagarLote();
    EXPECT_EQ(presenter->Textos(), QStringList{"Não há Lote para ser Apagado!"}) << "and no question";
    Lote("CZ-02", 1);
    r.InserirLote();
    presenter->respostas["Deseja Apagar o Lote Selecionado?"] = false;
    r.ApagarLote();
    EXPECT_EQ(r.Lotes.size(), 1u);
    EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TANaoSim})) << "a notice, then a question";
    presenter->respostas["Deseja Apagar o Lote Selecionado?"] = true;
    r.ApagarLote();
    EXPECT_TRUE(r.Lotes.empty());
    Lote("CZ-02", 2);
    r.InserirLote();

    r.PacienteClicado(false);
    r.R.Paciente_nome = QStringLiteral("João");
    r.R.Paciente_sexo = QStringLiteral("Masculino");
    r.R.Paciente_nascimento = QDate(1980, 5, 1);
    r.PacienteClicado(true);
    EXPECT_EQ(r.R.Paciente_nome + "/" + r.R.Paciente_sexo, "/");
    EXPECT_FALSE(r.R.Paciente_nascimento.isValid());

    // A prescriber registered from the search itself: the form's list is read again and holds it.
    presenter->janelas.push_back([this](bv::ui::PedidoJanela& pp) {
      presenter->janelas.push_back([](bv::ui::PedidoJanela& pc) {
        auto& c = dynamic_cast<TCadastroPrescritorRegras&>(pc);
        c.P.Nomeprescritor = QStringLiteral("Dr. Rui");
        c.P.Conselho = QStringLiteral("CRMV");
        c.P.Inscricao = QStringLiteral("7");
        c.P.Uf = QStringLiteral("MG");
        return c.Confirmar();
      });
      dynamic_cast<TPesquisaPrescritorRegras&>(pp).Novo();
      return true;
    });
    r.PesquisaPrescritor();
    EXPECT_EQ(QString::number(r.R.Codprescritor), Texto("select codprescritor from prescritor where nomeprescritor = 'Dr. Rui'"));
    EXPECT_EQ(r.PrescritorEscolhido() ? r.PrescritorEscolhido()->Conselho : QString(), "CRMV");

    // The prescriber search: the one chosen, none when it is left, then chosen again.
    for (bool confirma : {true, false, true}) {
      presenter->janelas.push_back([confirma](bv::ui::PedidoJanela& pp) {
        auto& busca = dynamic_cast<TPesquisaPrescritorRegras&>(pp);
        busca.Filtra(QStringLiteral("Lia"));
        return confirma;
      });
      r.PesquisaPrescritor();
      EXPECT_EQ(r.R.Codprescritor, confirma ? 61 : 0);
      EXPECT_EQ(r.PrescritorEscolhido() ? r.PrescritorEscolhido()->Conselho : QString(), confirma ? "CRO" : "");
    }

    // A customer registered while the selection is open is in the form's list once chosen.
    presenter->janelas.push_back([this](bv::ui::PedidoJanela& pc) {
      Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (9, 'Rui Novo', '529.982.247-25')");
      dynamic_cast<TSelecionaClienteRegras&>(pc).CodCliente = 9;
      return true;
    });
    r.PesquisaComprador();
    EXPECT_EQ(r.R.Codcliente, 9);
    EXPECT_EQ(r.CompradorEscolhido() ? r.CompradorEscolhido()->Cnpjcpf : QString(), "529.982.247-25");

    for (int escolhido : {1, 0}) {
      presenter->janelas.push_back([escolhido](bv::ui::PedidoJanela& pc) {
        EXPECT_EQ(pc.Janela(), "TFSelecionaCliente");
        dynamic_cast<TSelecionaClienteRegras&>(pc).CodCliente = escolhido;
        return escolhido > 0;
      });
      r.PesquisaComprador();
      EXPECT_EQ(r.R.Codcliente, escolhido);
      EXPECT_EQ(r.CompradorEscolhido() ? r.CompradorEscolhido()->Cnpjcpf : QString(),
                escolhido ? "111.444.777-35" : "");
    }
    return r.Gravar();
  });
  uReceituario::InsereReceita(rascunho, seq);
  rascunho->Grava(Conexao());
  EXPECT_EQ(Texto("select count(*) || '/' || sum(qlote)::float8 from loteprodutovendanf where cancelado is not true"),
            "1/2");
  EXPECT_EQ(Estoque(), "1,8,5");
  EXPECT_EQ(Texto("select coalesce(codcliente, 0) || '/' || pacientecomprador || '/' || codprescritor from receituario"),
            "0/true/61");

  // Taken up again, its stored batch removed: cancelled and given back as the draft is written.
  const int cod = Texto("select codreceituario from receituario").toInt();
  const auto outro = std::make_shared<TRascunhoReceituario>();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TReceitaRegras&>(p);
    EXPECT_EQ(r.Lotes.size(), 1u);
    r.ApagarLote();
    EXPECT_TRUE(r.Lotes.empty());
    EXPECT_EQ(r.R.Codprescritor, 61);
    r.R.Codprescritor = 0; // the blank entry
    return true;
  });
  uReceituario::AlteraReceita(outro, cod);
  EXPECT_EQ(Estoque(), "1,8,5") << "nothing until the draft is written";
  outro->Grava(Conexao());
  EXPECT_EQ(Texto("select count(*) from loteprodutovendanf where cancelado is not true"), "0");
  EXPECT_EQ(Estoque(), "1,10,5");
  EXPECT_EQ(Texto("select count(*) from receituario where codprescritor is null"), "1");
}

// A pharmacy's sale finished for real: the NFC-e goes to the fake SEFAZ.
class FinalizaComReceita : public Receituario {
protected:
  std::unique_ptr<bvtest::EstacaoFiscal> estacao;

  void SetUp() override
  {
    estacao.reset();
    Receituario::SetUp();
    estacao = std::make_unique<bvtest::EstacaoFiscal>(bv::app::PastaPrograma());
  }
  void TearDown() override
  {
    estacao.reset();
    Receituario::TearDown();
  }
  // Clonazepam x 3, paid in cash.
  int VendaPaga()
  {
    const int codvenda = VendaCom({{20, 3}});
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
            "values (:codvenda, 1, 45, 0, false)",
            {{"codvenda", codvenda}});
    return codvenda;
  }
  QString Livro() const
  {
    return Texto(
        "select (select count(*) from receituario) || '/' || (select count(*) from loteprodutovendanf) || "
        "'/' || (select count(*) from prescritor) || '/' || (select string_agg(quantidadelote::float8::text, "
        "',' order by codloteproduto) from loteproduto)");
  }
};

const QString kSemReceita =
    QStringLiteral("Venda Não Finalizada: Informe a Receita e os Lotes de Todos os Medicamentos Controlados!");

TEST_F(FinalizaComReceita, ASaleLeftWithoutItsPrescriptionAtAnyWindowIsNeitherIssuedNorStoredInPart)
{
  enum Janela { NaLista, NaReceita, NoLote, NaPesquisa, NoCadastro };
  const struct {
    const char* caso;
    Janela fim; // the window at which the list is left; each window around it ends with it
    QStringList vistas;
  } casos[] = {
      {"Esc at the list", NaLista, {"TFListaMedicamentos"}},
      {"prescription form cancelled after its first batch", NaReceita,
       {"TFListaMedicamentos", "TFReceita", "TFLoteProdutoVenda"}},
      {"batch window cancelled", NoLote, {"TFListaMedicamentos", "TFReceita", "TFLoteProdutoVenda"}},
      {"prescriber search left", NaPesquisa,
       {"TFListaMedicamentos", "TFReceita", "TFLoteProdutoVenda", "TFPesquisaPrescritor"}},
      {"program ended while a prescriber is registered", NoCadastro,
       {"TFListaMedicamentos", "TFReceita", "TFLoteProdutoVenda", "TFPesquisaPrescritor", "TFCadastroPrescritor"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    const int codvenda = VendaPaga();
    presenter->janelasVistas.clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& l = dynamic_cast<TListaMedicamentosRegras&>(p);
      if (c.fim == NaLista) return false;
      l.Atual = 0;
      presenter->janelas.push_back([&](bv::ui::PedidoJanela& pr) {
        auto& r = dynamic_cast<TReceitaRegras&>(pr);
        r.R.Numeroreceituario = QStringLiteral("AZ-9");
        Lote("CZ-01", 1, c.fim != NoLote); // kept in the draft, with the prescription before it
        r.InserirLote();
        if (c.fim == NaReceita || c.fim == NoLote) return false;
        presenter->janelas.push_back([&](bv::ui::PedidoJanela& pp) {
          auto& busca = dynamic_cast<TPesquisaPrescritorRegras&>(pp);
          if (c.fim == NaPesquisa) return false;
          presenter->janelas.push_back([](bv::ui::PedidoJanela& pc) {
            auto& cad = dynamic_cast<TCadastroPrescritorRegras&>(pc);
            cad.P.Nomeprescritor = QStringLiteral("Dra. Lia");
            return false;
          });
          busca.Novo();
          return false;
        });
        r.PesquisaPrescritor();
        return false;
      });
      l.Receita();
      return false;
    });
    presenter->vistos.clear();
    EXPECT_FALSE(PDV::FechaVenda(codvenda, true));
    EXPECT_EQ(presenter->janelasVistas, c.vistas);
    EXPECT_TRUE(presenter->Textos().contains(kSemReceita)) << presenter->Textos().join('\n').toStdString();
    EXPECT_EQ(Livro(), "0/0/0/1,10,5") << "nothing of the list kept";
    EXPECT_TRUE(estacao->Servicos().isEmpty()) << "no NFC-e sent";
    EXPECT_EQ(Texto("select count(*) from nfce where codvenda = :codvenda", {{"codvenda", codvenda}}), "0");
    EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
    // Nor issued from the sales viewer.
    TVisualizarVendasRegras v;
    v.Mostrado();
    const auto it = std::find_if(v.Linhas.begin(), v.Linhas.end(), [&](const auto& l) { return l.Codvenda == codvenda; });
    ASSERT_NE(it, v.Linhas.end());
    presenter->vistos.clear();
    v.Transmitir(int(it - v.Linhas.begin()));
    EXPECT_EQ(presenter->Textos(),
              QStringList{"Venda Com Medicamento Controlado Sem Receita ou Sem Lotes: Recupere a Venda e Finalize-a!"});
    EXPECT_TRUE(estacao->Servicos().isEmpty());
  }

  // The sale taken up again at the next start asks for them again, and with them it is issued.
  const int codvenda = bv::pdv::CodVendaAberta();
  presenter->respostas["Existe uma operação Em Venda, deseja recuperá-la?"] = true;
  PDV::RecuperaVendaAberta(0);
  ASSERT_EQ(bv::pdv::CodVendaAberta(), codvenda);
  presenter->janelasVistas.clear();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& l = dynamic_cast<TListaMedicamentosRegras&>(p);
    l.Atual = 0;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& pr) {
      auto& r = dynamic_cast<TReceitaRegras&>(pr);
      r.R.Numeroreceituario = QStringLiteral("AZ-9");
      Lote("CZ-01", 1);
      r.InserirLote();
      Lote("CZ-02", 2);
      r.InserirLote();
      return r.Gravar();
    });
    l.Receita();
    return l.Sair();
  });
  ASSERT_TRUE(PDV::FechaVenda(codvenda, true)) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(presenter->janelasVistas.value(0), "TFListaMedicamentos");
  EXPECT_EQ(Livro(), "1/2/0/0,8,5");
  EXPECT_EQ(estacao->Servicos(), QStringList{"NFeAutorizacao4"});
}

// The list is offered only by a pharmacy and only for a live controlled or antimicrobial item; without one
// the sale finishes and is issued at once.
TEST_F(FinalizaComReceita, NoListWithoutAPharmacyOrALiveControlledItem)
{
  const struct {
    const char* caso;
    bool farmacia;
    std::vector<std::pair<int, double>> itens;
    bool cancelaControlado; // the clonazepam cancelled before the finishing
    double total;
  } casos[] = {
      {"not a pharmacy", false, {{20, 3}}, false, 45},
      {"neither controlled nor antimicrobial", true, {{30, 2}}, false, 6},
      {"its only controlled item cancelled", true, {{20, 3}, {30, 2}}, true, 6},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    Executa("update emitente set farmacia = :f", {{"f", c.farmacia}});
    bv::pdv::Estacao().Comando(bv::dm1sql::TComando::Emitente).Close();
    const int codvenda = VendaCom(c.itens);
    if (c.cancelaControlado) PDV::CancelaItemVenda(codvenda, Sequencia(codvenda, 20), QStringLiteral("teste"));
    Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, cancelado) "
            "values (:codvenda, 1, :total, 0, false)",
            {{"codvenda", codvenda}, {"total", c.total}});
    presenter->janelasVistas.clear();
    ASSERT_TRUE(PDV::FechaVenda(codvenda, true)) << presenter->Textos().join('\n').toStdString();
    EXPECT_FALSE(presenter->janelasVistas.contains("TFListaMedicamentos"));
    EXPECT_EQ(estacao->Servicos(), QStringList{"NFeAutorizacao4"});
  }
}

// Another till's sale of units of a batch, on a connection of its own, as its batch entry writes it: true
// once committed; false as soon as it waits for a lock (this till's open transaction), which is then
// cancelled so that the test goes on.
bool OutroCaixaVende(int codloteproduto, double quantidade)
{
  bv::db::Connection outra, espia;
  bvtest::SetCoordinates(outra, bvtest::PgSchema());
  bvtest::SetCoordinates(espia, bvtest::PgSchema());
  outra.Connect();
  espia.Connect();
  const int pid = int(bvtest::Scalar(outra, QStringLiteral("select pg_backend_pid()")));
  std::promise<void> fim;
  auto feito = fim.get_future();
  std::thread t([&] {
    try {
      bv::EmTransacao(&outra, [&] {
        const bvtest::sql::Valores v{{"q", quantidade}, {"l", codloteproduto}};
        bvtest::sql::Executa(
            outra, "update loteproduto set quantidadelote = quantidadelote - :q where codloteproduto = :l",
            v);
        bvtest::sql::Executa(outra,
                             "insert into loteprodutovendanf (codproduto, codloteproduto, qlote, "
                             "sequenciaprodutovenda) select codproduto, codloteproduto, :q, 999999 from "
                             "loteproduto where codloteproduto = :l",
                             v);
      });
    } catch (const std::exception&) {
    }
    fim.set_value();
  });
  const bvtest::sql::Valores sessao{{"pid", pid}};
  bool bloqueado = false;
  for (int i = 0; i < 6000 && feito.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready; ++i)
    if (bvtest::sql::Texto(
            espia, "select count(*) from pg_stat_activity where pid = :pid and wait_event_type = 'Lock'",
            sessao)
            .toInt() > 0) {
      bloqueado = true;
      bvtest::sql::Texto(espia, "select pg_cancel_backend(:pid)", sessao);
      break;
    }
  t.join();
  return !bloqueado && bvtest::Scalar(espia, QStringLiteral("select count(*) from loteprodutovendanf where "
                                                            "sequenciaprodutovenda = 999999")) > 0;
}

// Nothing of the list is written, nor any row locked, while it is on screen: another till sells from the
// batch this sale takes at once, at the prescription form and at the list; the sale's batches are then
// stored with the balance both took.
TEST_F(FinalizaComReceita, AnotherTillSellsTheSameBatchWhileTheListIsOnScreen)
{
  const int codvenda = VendaPaga();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& l = dynamic_cast<TListaMedicamentosRegras&>(p);
    l.Atual = 0;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& pr) {
      auto& r = dynamic_cast<TReceitaRegras&>(pr);
      r.R.Numeroreceituario = QStringLiteral("AZ-7");
      Lote("CZ-02", 3);
      r.InserirLote();
      EXPECT_TRUE(OutroCaixaVende(2, 4)) << "held by this till";
      return r.Gravar();
    });
    l.Receita();
    EXPECT_TRUE(OutroCaixaVende(2, 1)) << "held by this till";
    return l.Sair();
  });
  ASSERT_TRUE(PDV::FechaVenda(codvenda, true)) << presenter->Textos().join('\n').toStdString();
  EXPECT_EQ(Texto("select count(*) || '/' || sum(qlote)::float8 from loteprodutovendanf where "
                  "codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "1/3");
  EXPECT_EQ(Estoque(), "1,2,5") << "10 less this sale's 3 and the other till's 5";
  EXPECT_EQ(estacao->Servicos(), QStringList{"NFeAutorizacao4"});
}

} // namespace

} // namespace test_receituario
