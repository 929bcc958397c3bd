#pragma once
// The rules of the till's product look-ups: the code look-up (F7, TFConsultaCodigo), the product and
// price look-up (TFConsulta) and the second product look-up (TFConsultaProduto2, both on F8). The windows
// map their controls to these fields; every text the operator types reaches the database only as a bound
// parameter.
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvOrdenaLinhas.h"
#include "till/bvEstacao.h"
#include "till/uPDVJanelas.h"

#include <QStringList>

#include <functional>
#include <vector>

// --- Code look-up ---
class TConsultaCodigoRegras final : public TPedidoJanelaPDV {
public:
  explicit TConsultaCodigoRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao());
  QString Janela() const override { return QStringLiteral("TFConsultaCodigo"); }

  // The window's heights and the labels shown, by the first display setting that is set.
  enum class TLeiaute { Total, Disponivel, Quantidade, Nenhum };
  static TLeiaute Leiaute();

  struct TResultado {
    bool Achou = false;
    bool Invalido = false; // refused with the invalid-value message: the text stays for a new try
    QString Descricao, Preco, CodQuantidade, Quantidade, Devolucao, EmTransito, Disponivel;
  };
  double TotalConsultado = 0; // the running total of the window's opening
  // Enter in the code field: texto is the field's text, changed where the shop swaps ";" for "/".
  TResultado Consulta(QString& texto);
  static QString Numero(double v); // "1.234,50"

  // The window's own statements, prepared on their first run: a product by the alternative code whose
  // parameter holds "sim" (:p1, :codalternativoa, :codalternativob, :codalternativoc), and a product's code,
  // stock, open returns, purchases on their way and available figure as captioned texts (:codproduto).
  bv::db::Query QLocalizaCodigoAlternativo, QDisponivelProduto;

private:
  bv::pdv::IEstacao* estacao_;
};

// --- Product and price look-up ---
class TConsultaProdutoRegras final : public TPedidoJanelaPDV {
public:
  explicit TConsultaProdutoRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFConsulta"); }
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codproduto = 0;
    QString Codigobarra, Descricao, Unidademedida, Codalternativoa, Codalternativob, Codalternativoc;
    double Quantidade = 0, Preco = 0, Precorevenda = 0, Precorevista = 0;
    bool Inativo = false;
    QString Chave; // the row's place in the list's order, as the database compares it
  };
  // The search modes and orders offered ("Descrição", "Código", "Código de Barras", then the alternative
  // codes in use), and the price columns' titles and visibility.
  QStringList Modos, Ordens;
  QStringList TitulosPreco;                // three
  bool ExibeAlternativo[3] = {};           // A, B, C
  bool ExibeRevenda = false, ExibePMC = false;
  bool FiltroQuantidadeVisivel = false;
  bool QuatroCasas = false;                // the stock read and shown to 4 decimals
  int LarguraExtra = 0;                    // pixels the window widens by
  // The order group's columns: 3, 4 with one or two optional grid columns, 5 with more.
  int ColunasOrdem() const;
  int Modo = 0, Ordem = 0;
  bool SomenteComEstoque = false;          // "Maior que 0"
  // The list as shown (filtered and ordered), read a page at a time: the rows fetched so far. Completa
  // tells whether they are all the list's rows.
  std::vector<Linha> Linhas;
  int Atual = -1;
  bool Completa() const { return completa_; }
  static constexpr int kPagina = 60; // rows read at a time: more than the grid shows
  // The next page, or every row still unread; antes, when given, hears how many rows are about to be
  // appended (none: nothing is called). Each returns the number of rows appended.
  using TAntesDeAcrescentar = std::function<void(int)>;
  int CarregaMais(const TAntesDeAcrescentar& antes = {});
  int CarregaTudo(const TAntesDeAcrescentar& antes = {});

  // Creation and show: settings, modes, the user's last choices and the whole list.
  void Abre();
  // Every change of the search text; texto changed where the shop swaps ";" for "/".
  void Pesquisa(QString& texto);
  void SelecionaOrdem(int ordem);
  void SelecionaModo(int modo) { Modo = modo; }
  void FiltroQuantidade(bool maiorQueZero);
  // "Confirmar": true when the product was handed to the item entry (the window is dismissed).
  bool Confirma();
  // The window is dismissed: the user's choices stored when the shop keeps them.
  void Fecha();
  // The pattern that finds texto anywhere, its "%", "_" and "\" taken as characters.
  static QString PadraoContem(const QString& texto);

private:
  struct TOrdemLista;
  TOrdemLista OrdemLista() const;
  // No search condition: the whole list.
  void LimparParaqmetros()
  {
    campo_.clear();
    valor_.clear();
  }
  void Carrega(const QString& campo, const QString& valor);
  void Ordena();
  // The rows of the list after depois (from the first when none), at most limite of them (0: every one),
  // up to and including ate when given, narrowed further by alvo when given.
  struct TAlvo {
    QString Condicao; // " and ...", a fixed text with the parameter :alvo or :codalvo
    QString Texto;
    int Codigo = 0;
  };
  std::vector<Linha> Le(int limite, const Linha* depois, const Linha* ate = nullptr, const TAlvo* alvo = nullptr);
  int Acrescenta(std::vector<Linha> novas, bool completa, const TAntesDeAcrescentar& antes);
  // The list's first row, in its order, that alvo finds, fetched with every row before it; its index in
  // Linhas, or -1.
  int Localiza(const TAlvo& alvo);
  QString CampoModo() const;
  QString campo_, valor_; // the search in force
  bool completa_ = true;
  bv::pdv::IEstacao* estacao_;
};

// --- Second product look-up ---
class TConsultaProduto2Regras final : public TPedidoJanelaPDV {
public:
  explicit TConsultaProduto2Regras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(&Estacao) {}
  QString Janela() const override { return QStringLiteral("TFConsultaProduto2"); }
  struct Linha final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codproduto = 0;
    QString Codigobarra, Descricao, Campo2, Unidademedida, Marcadescricao;
    double Quantidade = 0, Preco = 0;
    int Fatorbaixa = 1, Codmarca = 0;
    bool Principal = false;
    QString CodigobarraItem; // the code as stored, which item entry finds the product by
  };
  struct Marca final : bv::TbvEntidade {
    BV_ENTIDADE
    int Codmarca = 0;
    QString Marcadescricao;
  };
  enum TTipo { Codigo, CodigoBarras, Descricao };
  enum TOrdem { OrdemDescricao, OrdemCodigo, OrdemCodigoBarras, OrdemPreco };
  std::vector<Marca> Marcas;
  std::vector<Linha> Linhas; // as shown
  bool QuatroCasas = false;  // the stock read and shown to 4 decimals
  int Tipo = Descricao, Ordem = OrdemDescricao, CodMarca = 0, Atual = -1;
  QString Texto;

  void Abre();
  // Search text, brand or order changed: the loaded rows filtered and ordered again.
  void AplicaFiltro();
  void AplicaOrdem();
  // The description search's parts: split at "*" and blanks, a part between "|" kept whole.
  static QStringList MontaFiltroDescricao(const QString& texto);
  // A click on the title of a grid column (0 "Código" .. 7 "Marca"): the rows shown ordered by it, the
  // other way on a second click; the next filter or order choice sets the rows' order again.
  void OrdenaPorTitulo(int coluna);
  bool Confirma();

private:
  bv::TOrdemColuna ordemTitulo_;
  std::vector<Linha> carregadas_;
  bv::pdv::IEstacao* estacao_;
};

// The quantity asked of the look-ups' confirmation ("Quantidade"); an empty answer of a KG product on an
// integrated scale is the weight read. False, with nothing more to do, when cancelled or refused.
bool PerguntaQuantidadeConsulta(const QString& unidademedida, double& quantidade);
// A look-up list's stock: "1.234,5000" to 4 decimals, else "1.234,50".
QString TextoQuantidadeConsulta(double quantidade, bool quatroCasas);
