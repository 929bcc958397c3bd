#include "till/uConsultasRegras.h"

#include "entities/config/uHelperConfig.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/UPDV.h"

#include <algorithm>
#include <utility>

const bv::EntityMeta& TConsultaProdutoRegras::Linha::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Linha>("uConsultasRegras.TConsultaProdutoRegras::Linha")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarra))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Unidademedida))
                                   .prop(BV_MEMBRO(Codalternativoa))
                                   .prop(BV_MEMBRO(Codalternativob))
                                   .prop(BV_MEMBRO(Codalternativoc))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Precorevenda))
                                   .prop(BV_MEMBRO(Precorevista))
                                   .prop(BV_MEMBRO(Inativo))
                                   .prop(BV_MEMBRO(Chave))
                                   .build();
  return m;
}

const bv::EntityMeta& TConsultaProduto2Regras::Linha::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Linha>("uConsultasRegras.TConsultaProduto2Regras::Linha")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codigobarra))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Campo2))
                                   .prop(BV_MEMBRO(Unidademedida))
                                   .prop(BV_MEMBRO(Marcadescricao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Fatorbaixa))
                                   .prop(BV_MEMBRO(Codmarca))
                                   .prop(BV_MEMBRO(Principal))
                                   .build();
  return m;
}

const bv::EntityMeta& TConsultaProduto2Regras::Marca::Meta()
{
  static const bv::EntityMeta& m = bv::entity<Marca>("uConsultasRegras.TConsultaProduto2Regras::Marca")
                                   .prop(BV_MEMBRO(Codmarca))
                                   .prop(BV_MEMBRO(Marcadescricao))
                                   .build();
  return m;
}

namespace {

// The product the code look-up found; the bar code's factor only from the bar code search.
struct TLinhaConsultaCodigo final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Descricao;
  double Preco = 0, Quantidade = 0;
  int Fatorbaixa = 0;
};
const bv::EntityMeta& TLinhaConsultaCodigo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaConsultaCodigo>("uConsultasRegras.TLinhaConsultaCodigo")
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Fatorbaixa))
                                   .build();
  return m;
}

// The stock, open returns and purchases on their way of the code look-up's product.
struct TLinhaDisponivelConsulta final : bv::TbvEntidade {
  BV_ENTIDADE
  double Quantidade = 0, Devolucao = 0, Emtransito = 0;
};
const bv::EntityMeta& TLinhaDisponivelConsulta::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaDisponivelConsulta>("uConsultasRegras.TLinhaDisponivelConsulta")
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Devolucao))
                                   .prop(BV_MEMBRO(Emtransito))
                                   .build();
  return m;
}

// The user's last mode and order of the product look-up.
struct TLinhaUltimaConsulta final : bv::TbvEntidade {
  BV_ENTIDADE
  int Modo = 0, Ordem = 0;
};
const bv::EntityMeta& TLinhaUltimaConsulta::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaUltimaConsulta>("uConsultasRegras.TLinhaUltimaConsulta")
                                   .prop(BV_MEMBRO(Modo))
                                   .prop(BV_MEMBRO(Ordem))
                                   .build();
  return m;
}

// What a bar code row of the second look-up adds to its product.
struct TLinhaCodigoBarraConsulta final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Campo1;
  double Indicedesconto = 0;
};
const bv::EntityMeta& TLinhaCodigoBarraConsulta::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaCodigoBarraConsulta>("uConsultasRegras.TLinhaCodigoBarraConsulta")
                                   .prop(BV_MEMBRO(Campo1))
                                   .prop(BV_MEMBRO(Indicedesconto))
                                   .build();
  return m;
}

const QString kInvalido = QStringLiteral("Valor inválido!\rDigite novamente.");

} // namespace

// ---------------------------------------------------------------------------------------------------
// Code look-up

TConsultaCodigoRegras::TConsultaCodigoRegras(bv::pdv::IEstacao& Estacao)
    : QLocalizaCodigoAlternativo(&Estacao.Conexao()), QDisponivelProduto(&Estacao.Conexao()), estacao_(&Estacao)
{
  QLocalizaCodigoAlternativo.SetSQL(QStringLiteral(
      "select codproduto, descricao, quantidade, preco from produto where case when :codalternativoa = 'sim' "
      "then codalternativoa = :p1 when :codalternativob = 'sim' then codalternativob = :p1 when :codalternativoc "
      "= 'sim' then codalternativoc = :p1 else false end order by codproduto"));
  QDisponivelProduto.SetSQL(QStringLiteral(
      "select p.quantidade, coalesce((select sum(vp.quantidade) from vendadevolucaoproduto vp inner join "
      "vendadevolucao v on v.codvendadevolucao = vp.codvendadevolucao where vp.codproduto = p.codproduto and "
      "v.status = 'Aberta'), 0) as devolucao, coalesce((select sum(cast(pc.quantidade as numeric(10))) from "
      "produtocompra pc inner join compra c on c.codcompra = pc.codcompra where pc.codproduto = p.codproduto "
      "and c.emtransito is true), 0) as emtransito from produto p where p.codproduto = :codproduto"));
  for (bv::db::Query* q : {&QLocalizaCodigoAlternativo, &QDisponivelProduto})
    q->SetAutoPrepare(true);
}

QString TConsultaCodigoRegras::Numero(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

TConsultaCodigoRegras::TLeiaute TConsultaCodigoRegras::Leiaute()
{
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  if (e.Configuracao("pdvtotalizarconsultaf7")) return TLeiaute::Total;
  if (e.Configuracao("pdvexibirdisponivelf7")) return TLeiaute::Disponivel;
  if (e.Configuracao("pdvexibeqtdeconsultacodigo")) return TLeiaute::Quantidade;
  return TLeiaute::Nenhum;
}

TConsultaCodigoRegras::TResultado TConsultaCodigoRegras::Consulta(QString& texto)
{
  TResultado r;
  const auto invalido = [&r] {
    TFuncoesUteis::ExibeMensagem(kInvalido, TAPressioneESC);
    r = {};
    r.Invalido = true;
    return r;
  };
  if (TPDV::TemCaractereControle(texto)) return invalido();
  if (estacao_->Configuracao("trocarcaractereespecialcodigobarra")) texto.replace(u';', u'/');

  // "quantity*code": the first "*" before the last character splits the text.
  QString codigo = texto;
  double quantidade = 1;
  bool modoQuantidade = false;
  const QString aparado = texto.trimmed();
  for (qsizetype i = 0; i + 1 < aparado.size(); ++i)
    if (aparado[i] == u'*') {
      if (!bv::TryStrToFloat(aparado.left(i), quantidade)) return invalido();
      codigo = aparado.mid(i + 1);
      modoQuantidade = true;
      break;
    }

  TLinhaConsultaCodigo achado;
  const auto le = [&](bv::db::Query& q) {
    using L = TLinhaConsultaCodigo;
    bv::LeLinha(q, achado, {&L::Codproduto, &L::Descricao, &L::Preco, &L::Quantidade});
  };
  bool achou = false;
  // The first row of a statement, read and the statement closed again.
  const auto abre = [&](bv::db::Query& q, bool fator) {
    q.Open();
    if (!q.IsEmpty()) {
      achou = true;
      le(q);
      if (fator) bv::LeLinha(q, achado, {&TLinhaConsultaCodigo::Fatorbaixa});
    }
    q.Close();
  };
  if (codigo.size() > 7) {
    bv::db::Query& q = estacao_->Comando(bv::dm1sql::TComando::LocalizaCodigoBarraConsulta);
    q.Close();
    q.ParamByName(QStringLiteral("codigobarra")).SetAsString(codigo);
    abre(q, true);
    if (achou && achado.Fatorbaixa > 1) {
      modoQuantidade = true;
      quantidade = achado.Fatorbaixa;
    }
  }
  static const char* const parametros[] = {"codalternativoa", "codalternativob", "codalternativoc"};
  static constexpr bv::config::TChaveLogica exibe[] = {"exibircodalternativoa", "exibircodalternativob",
                                                       "exibircodalternativoc"};
  for (int i = 0; i < 3 && !achou; ++i) {
    if (!estacao_->Configuracao(exibe[i])) continue;
    bv::db::Query& q = QLocalizaCodigoAlternativo;
    q.Close();
    q.ParamByName(QStringLiteral("p1")).SetAsString(codigo);
    for (int j = 0; j < 3; ++j)
      q.ParamByName(QLatin1String(parametros[j])).SetAsString(i == j ? QStringLiteral("sim") : QString());
    abre(q, false);
  }
  // A weighed-item label in the shop's own layout: its product code and its weight.
  if (!achou && TPDV::EhEtiquetaBalanca(codigo)) {
    int64_t cod = 0;
    double peso = 0;
    try {
      if (!TPDV::DecodificaEtiquetaBalanca(codigo, cod, peso)) {
        r.Descricao = QStringLiteral("              Produto Não Localizado");
        return r;
      }
    } catch (const std::exception&) {
      return invalido();
    }
    codigo = QString::number(cod);
    quantidade = peso;
    modoQuantidade = true;
  }
  if (!achou && codigo.size() < 7) {
    int cod = 0;
    if (!bv::TryStrToInt(codigo, cod)) return invalido();
    bv::db::Query& q = estacao_->Comando(bv::dm1sql::TComando::LocalizaCodigoConsulta);
    q.Close();
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(cod);
    abre(q, false);
  }
  if (!achou) {
    r.Descricao = QStringLiteral("              Produto Não Localizado");
    return r;
  }

  const int codproduto = achado.Codproduto;
  const double preco = achado.Preco, estoque = achado.Quantidade;
  r.Achou = true;
  r.Descricao = achado.Descricao;
  // What the sale will charge for it.
  const double valor = modoQuantidade ? TController_ProdutoVenda::TotalItem(quantidade, preco) : preco;
  r.Preco = QStringLiteral("R$ ") + Numero(valor);
  TotalConsultado += valor;
  if (estacao_->Configuracao("pdvexibirdisponivelf7")) {
    bv::db::Query& q = QDisponivelProduto;
    q.Close();
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
    q.Open();
    const auto d = q.IsEmpty() ? TLinhaDisponivelConsulta() : bv::LeLinha<TLinhaDisponivelConsulta>(q);
    q.Close();
    const double qtd = d.Quantidade, dev = d.Devolucao, tra = d.Emtransito;
    r.CodQuantidade = QStringLiteral("Código......: ") + QString::number(codproduto);
    r.Quantidade = QStringLiteral("Quantidade..: ") + Numero(qtd);
    r.Devolucao = QStringLiteral("Devolução...: ") + Numero(dev);
    r.EmTransito = QStringLiteral("Em Transito.: ") + Numero(tra);
    // What can be sold soon: the stock and what is on its way, less what open returns will take.
    r.Disponivel = QStringLiteral("Disponível..: ") + Numero(qtd + tra - dev);
  } else if (estacao_->Configuracao("pdvexibeqtdeconsultacodigo")) {
    r.CodQuantidade = QStringLiteral("Cód.: ") + QString::number(codproduto) + QStringLiteral(" - Qtd.: ") +
                      Numero(estoque);
  }
  if (estacao_->Configuracao("pdvtotalizarconsultaf7"))
    r.Devolucao = QStringLiteral("Total R$ ") + Numero(TotalConsultado);
  return r;
}

// ---------------------------------------------------------------------------------------------------
// Quantity of a look-up's confirmation

bool PerguntaQuantidadeConsulta(const QString& unidademedida, double& quantidade)
{
  QString valor;
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Quantidade"),
                                 QStringLiteral("Digite a quantidade do produto a ser inserido"), valor, 0, 0,
                                 bv::ui::tcDouble))
    return false;
  if (valor.trimmed().isEmpty() && bv::pdv::Estacao().Configuracao("balancaintegrada") &&
      unidademedida == u"KG")
    // A failed read has told its fault: its weight of none then registers nothing, with no second message.
    valor = bv::FormatFloat(QStringLiteral("0.000"), TPDV::LePesoBalanca(1));
  if (valor.trimmed().isEmpty()) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Quantidade Não Informada!"), TAPressioneESC);
    return false;
  }
  if (!bv::TryStrToFloat(valor, quantidade)) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Erro ao converter o valor!"), TAPressioneESC);
    return false;
  }
  return quantidade > 0;
}

QString TextoQuantidadeConsulta(double quantidade, bool quatroCasas)
{
  return bv::FormatFloat(quatroCasas ? QStringLiteral("#,##0.0000") : QStringLiteral("#,##0.00"), quantidade);
}

// ---------------------------------------------------------------------------------------------------
// Product and price look-up

QString TConsultaProdutoRegras::PadraoContem(const QString& texto)
{
  QString r;
  for (QChar c : texto) {
    if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
    r += c;
  }
  return u'%' + r + u'%';
}

void TConsultaProdutoRegras::Abre()
{
  static constexpr bv::config::TChaveLogica exibe[] = {"exibircodalternativoa", "exibircodalternativob",
                                                       "exibircodalternativoc"};
  static const char* const nomes[] = {"Cód. Alternativo A", "Cód. Alternativo B", "Cód. Alternativo C"};
  Modos = {QStringLiteral("Descrição"), QStringLiteral("Código"), QStringLiteral("Código de Barras")};
  Ordens = {QStringLiteral("Descrição"),  QStringLiteral("Código"),     QStringLiteral("Cód. de  Barras"),
            QStringLiteral("Un. Medida"), QStringLiteral("Quantidade"), QStringLiteral("Valor Unitário")};
  LarguraExtra = 0;
  for (int i = 0; i < 3; ++i) {
    ExibeAlternativo[i] = estacao_->Configuracao(exibe[i]);
    if (!ExibeAlternativo[i]) continue;
    Modos << QString::fromUtf8(nomes[i]);
    Ordens << QString::fromUtf8(nomes[i]);
    LarguraExtra += 89;
  }
  const bool tresPrecos = bv::LerConfigBoolean(bv::cfgProduto3PrecosF8, 0, &estacao_->Conexao());
  ExibeRevenda = estacao_->Configuracao("exibirprecorevendapmzf8pdv") || tresPrecos;
  ExibePMC = tresPrecos;
  LarguraExtra += (ExibeRevenda ? 120 : 0) + (ExibePMC ? 120 : 0);
  TitulosPreco = {QStringLiteral("Valor Unitário"), QStringLiteral("Preço Revenda / PMZ"), QStringLiteral("P.M.C")};
  const bv::TConfigChave* textos[] = {&bv::cfgSelecionaPrecoProdutoTexto1, &bv::cfgSelecionaPrecoProdutoTexto2,
                                      &bv::cfgSelecionaPrecoProdutoTexto3};
  for (int i = 0; i < 3; ++i)
    if (const QString t = bv::LerConfigTexto(*textos[i], 0, &estacao_->Conexao()); !t.isEmpty())
      TitulosPreco[i] = t;
  FiltroQuantidadeVisivel = estacao_->Configuracao("pdvexibirfiltroquantidadef8");
  QuatroCasas = estacao_->Configuracao("pdvquantidade4casasdecimais");
  SomenteComEstoque = false;
  Modo = Ordem = 0;
  if (estacao_->Configuracao("pesquisaf8codbarra")) Modo = 2;
  // The logged user's last choices, as Fecha stored them.
  if (const int32_t cod = estacao_->Operador().Codfuncionario;
      cod > 0 && estacao_->Configuracao("gravaultimaconfiguracaof8")) {
    bv::db::Query f(&estacao_->Conexao());
    f.SetSQL(QStringLiteral("select coalesce(pdvf8ultimapesquisa, 0) as modo, coalesce(pdvf8ultimaordenacao, 0) "
                            "as ordem from funcionario where codfuncionario = :codfuncionario"));
    f.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(cod);
    f.Open();
    if (!f.IsEmpty()) {
      const auto u = bv::LeLinha<TLinhaUltimaConsulta>(f);
      const int m = u.Modo, o = u.Ordem;
      if (m >= 0 && m < Modos.size()) Modo = m;
      if (o >= 0 && o < Ordens.size()) Ordem = o;
    }
  }
  LimparParaqmetros();
  SelecionaOrdem(Ordem);
}

int TConsultaProdutoRegras::ColunasOrdem() const
{
  const int opcionais = int(ExibeAlternativo[0]) + int(ExibeAlternativo[1]) + int(ExibeAlternativo[2]) +
                        int(ExibeRevenda) + int(ExibePMC);
  return opcionais == 0 ? 3 : opcionais <= 2 ? 4 : 5;
}

QString TConsultaProdutoRegras::CampoModo() const
{
  const QString m = Modo >= 0 && Modo < Modos.size() ? Modos[Modo] : QString();
  if (m == u"Código") return QStringLiteral("codproduto");
  if (m == u"Código de Barras") return QStringLiteral("codigobarra");
  if (m.startsWith(u"Cód. Alternativo ")) return QStringLiteral("codalternativo") + m.right(1).toLower();
  return QStringLiteral("descricao");
}

namespace {

// The stock as the list shows it, to 4 decimals or to 2.
constexpr char kQuantidadeConsulta[] = "case when :quatrocasas then round(cast(p.quantidade as numeric), 4) else "
                                       "round(cast(p.quantidade as numeric), 2) end";

} // namespace

// The list's order, as the database gives it: the key the rows are ordered by (then by product code), a
// text compared unit by unit or a number, never null. The product code order has no key of its own.
struct TConsultaProdutoRegras::TOrdemLista {
  QString Chave;        // empty: by product code alone
  bool Numero = false;
};

TConsultaProdutoRegras::TOrdemLista TConsultaProdutoRegras::OrdemLista() const
{
  const QString o = Ordem >= 0 && Ordem < Ordens.size() ? Ordens[Ordem] : QString();
  const auto texto = [](const QString& e) {
    return TOrdemLista{QStringLiteral("coalesce(") + e + QStringLiteral(", '') collate \"C\""), false};
  };
  // An accented letter in its plain one's place ("Água" among the A's): the index of the list has the
  // same expression.
  if (o == u"Descrição")
    return texto(QStringLiteral("translate(upper(p.descricao), 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ', "
                                "'AAAAAEEEEIIIIOOOOOUUUUCN')"));
  if (o == u"Código") return {};
  if (o == u"Cód. de  Barras")
    return texto(QStringLiteral("(select cb.codigobarra from codigobarra cb where cb.codproduto = p.codproduto") +
                 (campo_ == u"codigobarra" ? QStringLiteral(" and upper(cb.codigobarra) = upper(:valor)") : QString()) +
                 QStringLiteral(" order by coalesce(cb.fatorbaixa, 1), cb.codigobarra limit 1)"));
  if (o == u"Un. Medida") return texto(QStringLiteral("p.unidademedida"));
  // A product without a stock figure sits among those of none: a key is never null, or the rows after it
  // would compare with nothing.
  if (o == u"Quantidade")
    return {QStringLiteral("coalesce(cast(") + QLatin1String(kQuantidadeConsulta) + QStringLiteral(" as numeric), 0)"), true};
  if (o == u"Valor Unitário") return {QStringLiteral("cast(coalesce(p.preco, 0) as numeric)"), true};
  if (o.endsWith(u" A")) return texto(QStringLiteral("p.codalternativoa"));
  if (o.endsWith(u" B")) return texto(QStringLiteral("p.codalternativob"));
  if (o.endsWith(u" C")) return texto(QStringLiteral("p.codalternativoc"));
  return texto(QStringLiteral("upper(p.descricao)"));
}

void TConsultaProdutoRegras::Carrega(const QString& campo, const QString& valor)
{
  campo_ = campo;
  valor_ = valor;
  Ordena();
}

// The list's rows from the one statement with only the condition of the search given; the column names
// are fixed texts of this routine, the operator's text always a parameter. Only the columns the grid shows
// are read: the alternative codes and the resale and P.M.C prices when their columns are in use. The rows
// come a page at a time in the list's order, after the last row fetched (its key and code), and each
// page's bar codes are read for its own rows only.
std::vector<TConsultaProdutoRegras::Linha> TConsultaProdutoRegras::Le(int limite, const Linha* depois, const Linha* ate,
                                                                      const TAlvo* alvo)
{
  const TOrdemLista ordem = OrdemLista();
  QString condicao;
  QString codigos; // the bar codes a row shows: those the search found in bar-code mode
  if (campo_ == u"codigobarra") {
    condicao = QStringLiteral(" and p.codproduto in (select cb.codproduto from codigobarra cb where "
                              "upper(cb.codigobarra) = upper(:valor))");
    codigos = QStringLiteral(" and upper(cb.codigobarra) = upper(:valor)");
  } else if (campo_ == u"codproduto") condicao = QStringLiteral(" and p.codproduto = :codproduto");
  else if (campo_ == u"descricao") condicao = QStringLiteral(" and p.descricaosemacento ilike remove_acento(:valor)");
  else if (campo_.startsWith(u"codalternativo"))
    condicao = QStringLiteral(" and p.codalternativo") + campo_.right(1) + QStringLiteral(" ilike :valor");
  if (SomenteComEstoque) condicao += QStringLiteral(" and ") + QLatin1String(kQuantidadeConsulta) + QStringLiteral(" > 0");
  // The key compared as the order compares it: a text unit by unit, a number as a number.
  const QString parametro = ordem.Numero ? QStringLiteral("cast(:%1 as numeric)") : QStringLiteral(":%1");
  const auto limiteDe = [&](const char* op, const char* chave, const char* cod) {
    if (ordem.Chave.isEmpty()) return QStringLiteral(" and p.codproduto ") + QLatin1String(op) + QStringLiteral(" :") + QLatin1String(cod);
    return QStringLiteral(" and (") + ordem.Chave + QStringLiteral(", p.codproduto) ") + QLatin1String(op) +
           QStringLiteral(" (") + parametro.arg(QLatin1String(chave)) + QStringLiteral(", :") + QLatin1String(cod) +
           QStringLiteral(")");
  };
  if (alvo) condicao += alvo->Condicao;
  if (depois) condicao += limiteDe(">", "depoischave", "depoiscod");
  if (ate) condicao += limiteDe("<=", "atechave", "atecod");
  QString colunas, externas;
  std::vector<const bv::PropertyMeta*> membros = bv::PropriedadesDe<Linha>(
      {&Linha::Codproduto, &Linha::Codigobarra, &Linha::Descricao, &Linha::Unidademedida, &Linha::Quantidade,
       &Linha::Preco, &Linha::Chave});
  const auto coluna = [&](bool usada, const char* nome, const bv::Membro<Linha>& membro) {
    if (!usada) return;
    colunas += QStringLiteral(", p.") + QLatin1String(nome);
    externas += QStringLiteral(", q.") + QLatin1String(nome);
    membros.push_back(&membro.Prop());
  };
  coluna(ExibeAlternativo[0], "codalternativoa", &Linha::Codalternativoa);
  coluna(ExibeAlternativo[1], "codalternativob", &Linha::Codalternativob);
  coluna(ExibeAlternativo[2], "codalternativoc", &Linha::Codalternativoc);
  coluna(ExibeRevenda, "precorevenda", &Linha::Precorevenda);
  coluna(ExibePMC, "precorevista", &Linha::Precorevista);
  const bool inativos = estacao_->Configuracao("pdvexibeprodutoinativo");
  const QString chave = ordem.Chave.isEmpty() ? QStringLiteral("''") : QStringLiteral("cast(") + ordem.Chave + QStringLiteral(" as text)");
  const QString ordemInterna = ordem.Chave.isEmpty() ? QStringLiteral("p.codproduto") : ordem.Chave + QStringLiteral(", p.codproduto");
  const QString ordemExterna = ordem.Chave.isEmpty() ? QStringLiteral("q.codproduto")
                               : ordem.Numero        ? QStringLiteral("cast(q.chave as numeric), q.codproduto")
                                                     : QStringLiteral("q.chave collate \"C\", q.codproduto");
  bv::db::Query q(&estacao_->Conexao());
  // A product's row shows its unit's bar code, not a pack's (the bar-code order's key).
  q.SetSQL(QStringLiteral("select q.codproduto, coalesce((select cb.codigobarra from codigobarra cb where "
                          "cb.codproduto = q.codproduto") +
           codigos +
           QStringLiteral(" order by coalesce(cb.fatorbaixa, 1), cb.codigobarra limit 1), '') as codigobarra, "
                          "q.descricao, q.unidademedida, q.quantidade, q.preco, q.chave") +
           externas +
           QStringLiteral(" from (select p.codproduto, p.descricao, p.unidademedida, ") +
           QLatin1String(kQuantidadeConsulta) + QStringLiteral(" as quantidade, p.preco, ") + chave +
           QStringLiteral(" as chave") + colunas +
           QStringLiteral(" from produto p where case when (select pdvsomentecomercializavel from configuracao "
                          "limit 1) is true then p.classe = 'Comercializável' else true end") +
           (inativos ? QString() : QStringLiteral(" and p.inativo is not true")) + condicao +
           QStringLiteral(" order by ") + ordemInterna +
           (limite > 0 ? QStringLiteral(" limit ") + QString::number(limite) : QString()) +
           QStringLiteral(") q order by ") + ordemExterna);
  q.ParamByName(QStringLiteral("quatrocasas")).SetAsBoolean(QuatroCasas);
  if (campo_ == u"codproduto") q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(valor_.toInt());
  else if (!campo_.isEmpty()) q.ParamByName(QStringLiteral("valor")).SetAsString(valor_);
  const auto marca = [&](const Linha& l, const char* chaveP, const char* codP) {
    if (!ordem.Chave.isEmpty()) q.ParamByName(QLatin1String(chaveP)).SetAsString(l.Chave);
    q.ParamByName(QLatin1String(codP)).SetAsInteger(l.Codproduto);
  };
  if (depois) marca(*depois, "depoischave", "depoiscod");
  if (alvo && alvo->Codigo > 0) q.ParamByName(QStringLiteral("codalvo")).SetAsInteger(alvo->Codigo);
  else if (alvo) q.ParamByName(QStringLiteral("alvo")).SetAsString(alvo->Texto);
  if (ate) marca(*ate, "atechave", "atecod");
  q.Open();
  return bv::LeLinhas<Linha>(bv::TColunasLinha(q, Linha::Meta(), membros), q);
}

int TConsultaProdutoRegras::Acrescenta(std::vector<Linha> novas, bool completa, const TAntesDeAcrescentar& antes)
{
  completa_ = completa;
  const int n = int(novas.size());
  if (n == 0) return 0;
  if (antes) antes(n);
  Linhas.insert(Linhas.end(), std::make_move_iterator(novas.begin()), std::make_move_iterator(novas.end()));
  return n;
}

int TConsultaProdutoRegras::CarregaMais(const TAntesDeAcrescentar& antes)
{
  if (completa_) return 0;
  std::vector<Linha> novas = Le(kPagina, Linhas.empty() ? nullptr : &Linhas.back());
  const bool completa = int(novas.size()) < kPagina;
  return Acrescenta(std::move(novas), completa, antes);
}

int TConsultaProdutoRegras::CarregaTudo(const TAntesDeAcrescentar& antes)
{
  if (completa_) return 0;
  return Acrescenta(Le(0, Linhas.empty() ? nullptr : &Linhas.back()), true, antes);
}

// The list read again from its first page, in the order and with the quantity filter chosen.
void TConsultaProdutoRegras::Ordena()
{
  Linhas.clear();
  completa_ = false;
  CarregaMais();
  Atual = Linhas.empty() ? -1 : 0;
}

int TConsultaProdutoRegras::Localiza(const TAlvo& alvo)
{
  const std::vector<Linha> achada = Le(1, nullptr, nullptr, &alvo);
  if (achada.empty()) return -1;
  const auto dela = [&] {
    for (size_t i = Linhas.size(); i-- > 0;)
      if (Linhas[i].Codproduto == achada.front().Codproduto) return int(i);
    return -1;
  };
  if (const int i = dela(); i >= 0 || completa_) return i;
  // Beyond the rows fetched: every row up to it, and a page after it.
  Acrescenta(Le(0, Linhas.empty() ? nullptr : &Linhas.back(), &achada.front()), false, {});
  CarregaMais();
  return dela();
}

void TConsultaProdutoRegras::SelecionaOrdem(int ordem)
{
  Ordem = ordem;
  Ordena();
}

void TConsultaProdutoRegras::FiltroQuantidade(bool maiorQueZero)
{
  SomenteComEstoque = maiorQueZero;
  Ordena();
}

void TConsultaProdutoRegras::Pesquisa(QString& texto)
{
  if (estacao_->Configuracao("trocarcaractereespecialcodigobarra")) texto.replace(u';', u'/');
  if (texto.isEmpty()) {
    LimparParaqmetros();
    SelecionaOrdem(Ordem);
    return;
  }
  const QString campo = CampoModo();
  const bool filtra = estacao_->Configuracao("tipodepesquisaconsultaproduto") || campo == u"codigobarra";
  if (campo == u"codproduto") {
    // A code mode text that is no product code finds nothing.
    int cod = 0;
    const bool numero = bv::TryStrToInt(texto, cod) && cod > 0;
    if (filtra) {
      if (numero) Carrega(campo, QString::number(cod));
      else {
        Linhas.clear();
        completa_ = true;
        Atual = -1;
      }
      return;
    }
    if (numero) {
      const int i = Localiza({QStringLiteral(" and p.codproduto = :codalvo"), QString(), cod});
      if (i >= 0) Atual = i;
    }
    return;
  }
  if (filtra) {
    Carrega(campo, campo == u"codigobarra" ? texto : PadraoContem(texto));
    return;
  }
  // Positioning: the first row, in the list's order, whose field begins with the text, accents and case
  // aside.
  QString padrao = PadraoContem(texto);
  padrao.remove(0, 1);
  const QString coluna = campo == u"descricao" ? QStringLiteral("p.descricaosemacento")
                                               : QStringLiteral("remove_acento(p.") + campo + u')';
  const int i = Localiza({QStringLiteral(" and ") + coluna + QStringLiteral(" ilike remove_acento(:alvo)"), padrao});
  if (i >= 0) Atual = i;
}

bool TConsultaProdutoRegras::Confirma()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return false;
  const Linha l = Linhas[size_t(Atual)];
  double quantidade = 1;
  if (!estacao_->Configuracao("pdvinformavaloresproduto") &&
      !PerguntaQuantidadeConsulta(l.Unidademedida, quantidade))
    return false;
  TPDV::LancaItem(quantidade, QString(), QString::number(l.Codproduto), QStringLiteral("*"), true);
  return true;
}

void TConsultaProdutoRegras::Fecha()
{
  const int32_t cod = estacao_->Operador().Codfuncionario;
  if (!estacao_->Configuracao("gravaultimaconfiguracaof8") || cod <= 0) return;
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QStringLiteral("update funcionario set pdvf8ultimapesquisa = :modo, pdvf8ultimaordenacao = :ordem "
                          "where codfuncionario = :codfuncionario"));
  q.ParamByName(QStringLiteral("modo")).SetAsInteger(Modo);
  q.ParamByName(QStringLiteral("ordem")).SetAsInteger(Ordem);
  q.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(cod);
  q.ExecSQL();
}

// ---------------------------------------------------------------------------------------------------
// Second product look-up

namespace {

// The brands to choose from: the blank entry (every brand) first, then each brand by its name.
const char* const QMarca =
    "select codmarca, marcadescricao from (select 0 as codmarca, '' as marcadescricao, 0 as ordem union all "
    "select codmarca, coalesce(descricao, ''), 1 from marca) m order by ordem, marcadescricao";

// Every active product once as itself and once for each of its bar codes (:quatrocasas, the stock's
// decimals).
const char* const QListaProduto =
    "with p as (select p.codproduto, p.descricao, p.unidademedida, case when :quatrocasas then "
    "round(cast(p.quantidade as numeric), 4) else round(cast(p.quantidade as numeric), 2) end as quantidade, "
    "p.preco, coalesce(p.codmarca, 0) as codmarca, coalesce(m.descricao, '') as marcadescricao from produto p "
    "left join marca m on m.codmarca = p.codmarca where p.inativo is not true and case when (select "
    "pdvsomentecomercializavel from configuracao limit 1) is true then p.classe = 'Comercializável' else true "
    "end) "
    "select p.*, cb.codigobarra, cb.campo1, cb.campo2, coalesce(cb.indicedesconto, 0) as indicedesconto, "
    "coalesce(cb.fatorbaixa, 1) as fatorbaixa, false as principal from p inner join codigobarra cb on "
    "cb.codproduto = p.codproduto "
    "union all select p.*, null, null, null, 0, 1, true from p";

} // namespace

void TConsultaProduto2Regras::Abre()
{
  Texto.clear();
  Tipo = Descricao;
  Ordem = OrdemDescricao;
  CodMarca = 0;
  {
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QString::fromUtf8(QMarca));
    q.Open();
    Marcas = bv::LeLinhas<Marca>(q);
  }
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QString::fromUtf8(QListaProduto));
  QuatroCasas = estacao_->Configuracao("pdvquantidade4casasdecimais");
  q.ParamByName(QStringLiteral("quatrocasas")).SetAsBoolean(QuatroCasas);
  q.Open();
  carregadas_.clear();
  carregadas_.reserve(size_t(q.RecordCount()));
  // The product's own row leaves its bar code, second field and factor as declared.
  using L = Linha;
  const bv::TColunasLinha produto(q, L::Meta(),
                                  bv::PropriedadesDe<L>({&L::Codproduto, &L::Principal, &L::Descricao,
                                                         &L::Unidademedida, &L::Quantidade, &L::Preco,
                                                         &L::Codmarca, &L::Marcadescricao}));
  const bv::TColunasLinha codigo(q, L::Meta(), bv::PropriedadesDe<L>({&L::Codigobarra, &L::Campo2, &L::Fatorbaixa}));
  const bv::TColunasLinha extra(q, TLinhaCodigoBarraConsulta::Meta());
  for (q.First(); !q.Eof(); q.Next()) {
    Linha l;
    produto.Le(l);
    if (!l.Principal) {
      codigo.Le(l);
      l.CodigobarraItem = l.Codigobarra;
      l.Codigobarra = l.Codigobarra.left(14);
      TLinhaCodigoBarraConsulta cb;
      extra.Le(cb);
      if (!cb.Campo1.isEmpty()) l.Descricao = (l.Descricao + QStringLiteral(" - ") + cb.Campo1).left(103);
      const double indice = cb.Indicedesconto;
      if (indice > 0) l.Preco = bv::RoundABNT(l.Preco / indice * l.Fatorbaixa, 2);
    }
    carregadas_.push_back(std::move(l));
  }
  AplicaFiltro();
}

QStringList TConsultaProduto2Regras::MontaFiltroDescricao(const QString& texto)
{
  QStringList partes;
  QString atual;
  bool entreBarras = false;
  for (QChar c : texto) {
    if (c == u'|') {
      entreBarras = !entreBarras;
      continue;
    }
    if (!entreBarras && (c == u'*' || c.isSpace() || c.category() == QChar::Other_Control)) {
      if (!atual.isEmpty()) partes << atual;
      atual.clear();
      continue;
    }
    atual += c;
  }
  if (!atual.isEmpty()) partes << atual;
  return partes;
}

void TConsultaProduto2Regras::AplicaFiltro()
{
  const QStringList partes = Tipo == Descricao ? MontaFiltroDescricao(Texto) : QStringList();
  int cod = 0;
  const bool codigoValido = Tipo == Codigo && bv::TryStrToInt(Texto, cod);
  Linhas.clear();
  for (const Linha& l : carregadas_) {
    if (CodMarca > 0 && l.Codmarca != CodMarca) continue;
    if (!Texto.isEmpty()) {
      if (Tipo == Codigo && (!codigoValido || l.Codproduto != cod)) continue;
      if (Tipo == CodigoBarras && l.Codigobarra.toUpper() != Texto.toUpper()) continue;
      if (Tipo == Descricao &&
          !std::all_of(partes.begin(), partes.end(),
                       [&l](const QString& p) { return l.Descricao.contains(p, Qt::CaseInsensitive); }))
        continue;
    }
    Linhas.push_back(l);
  }
  AplicaOrdem();
}

void TConsultaProduto2Regras::AplicaOrdem()
{
  std::stable_sort(Linhas.begin(), Linhas.end(), [this](const Linha& a, const Linha& b) {
    switch (Ordem) {
    case OrdemCodigo:
      if (a.Codproduto != b.Codproduto) return a.Codproduto < b.Codproduto;
      break;
    case OrdemCodigoBarras:
      if (a.Codigobarra != b.Codigobarra) return a.Codigobarra < b.Codigobarra;
      break;
    case OrdemPreco: return a.Preco < b.Preco;
    default: {
      const int c = a.Descricao.compare(b.Descricao, Qt::CaseInsensitive);
      if (c != 0) return c < 0;
    }
    }
    if (a.Principal != b.Principal) return a.Principal;
    return a.Codigobarra < b.Codigobarra;
  });
  ordemTitulo_ = {};
  Atual = Linhas.empty() ? -1 : 0;
}

void TConsultaProduto2Regras::OrdenaPorTitulo(int coluna)
{
  ordemTitulo_.Clica(coluna);
  bv::OrdenaLinhas<Linha>(Linhas, Atual, ordemTitulo_, [](const Linha& l, int c) -> QVariant {
    switch (c) {
    case 0: return l.Codproduto;
    case 1: return l.Codigobarra;
    case 2: return l.Descricao;
    case 3: return l.Campo2;
    case 4: return l.Quantidade;
    case 5: return l.Fatorbaixa;
    case 6: return l.Preco;
    case 7: return l.Marcadescricao;
    }
    return {};
  });
}

bool TConsultaProduto2Regras::Confirma()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return false;
  const Linha l = Linhas[size_t(Atual)];
  double quantidade = 0;
  if (!PerguntaQuantidadeConsulta(l.Unidademedida, quantidade)) return false;
  // The whole code, not the 14 characters shown: a longer one cut would find no product.
  TPDV::LancaItem(quantidade, l.CodigobarraItem.trimmed(), QString::number(l.Codproduto), QStringLiteral("*"),
                  false);
  return true;
}
