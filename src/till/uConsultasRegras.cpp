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
                                   .prop(BV_MEMBRO(Descricao))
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
  if (codigo.size() > 7) {
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QStringLiteral(
        "SELECT p.codproduto, p.descricao, p.quantidade, preco, cb.codigobarra, cb.fatorbaixa FROM "
        "produto p LEFT JOIN ( SELECT DISTINCT (codproduto) codproduto, codigobarra, fatorbaixa FROM "
        "codigobarra ) cb ON cb.codproduto = p.codproduto WHERE UPPER(cb.codigobarra) "
        "=UPPER(:codigobarra)"));
    q.ParamByName(QStringLiteral("codigobarra")).SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) {
      achou = true;
      le(q);
      bv::LeLinha(q, achado, {&TLinhaConsultaCodigo::Fatorbaixa});
      if (const int fator = achado.Fatorbaixa; fator > 1) {
        modoQuantidade = true;
        quantidade = fator;
      }
    }
  }
  static const char* const colunas[] = {"codalternativoa", "codalternativob", "codalternativoc"};
  static constexpr bv::config::TChaveLogica exibe[] = {"exibircodalternativoa", "exibircodalternativob",
                                                       "exibircodalternativoc"};
  for (int i = 0; i < 3 && !achou; ++i) {
    if (!estacao_->Configuracao(exibe[i])) continue;
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QStringLiteral("select codproduto, descricao, quantidade, preco from produto where %1 = :p1 "
                            "order by codproduto limit 1")
                 .arg(QLatin1String(colunas[i])));
    q.ParamByName(QStringLiteral("p1")).SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) {
      achou = true;
      le(q);
    }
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
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QStringLiteral(
        "SELECT p.codproduto, p.descricao, p.quantidade, preco, cb.codigobarra FROM produto p LEFT JOIN "
        "(SELECT DISTINCT ON(codproduto) codproduto, codigobarra FROM codigobarra) cb ON "
        "cb.codproduto=p.codproduto WHERE p.codproduto =:codproduto"));
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(cod);
    q.Open();
    if (!q.IsEmpty()) {
      achou = true;
      le(q);
    }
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
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QStringLiteral(
        "select p.quantidade, coalesce((select sum(vp.quantidade) from vendadevolucaoproduto vp inner join "
        "vendadevolucao v on v.codvendadevolucao = vp.codvendadevolucao where vp.codproduto = p.codproduto and "
        "v.status = 'Aberta'), 0) as devolucao, coalesce((select sum(cast(pc.quantidade as numeric(10))) from "
        "produtocompra pc inner join compra c on c.codcompra = pc.codcompra where pc.codproduto = p.codproduto "
        "and c.emtransito is true), 0) as emtransito from produto p where p.codproduto = :codproduto"));
    q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(codproduto);
    q.Open();
    const auto d = q.IsEmpty() ? TLinhaDisponivelConsulta() : bv::LeLinha<TLinhaDisponivelConsulta>(q);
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
      unidademedida == u"KG") {
    const double peso = TPDV::LePesoBalanca(1);
    if (peso > 0) valor = bv::FormatFloat(QStringLiteral("0.000"), peso);
  }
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
  Carrega(QString(), QString());
}

QString TConsultaProdutoRegras::CampoModo() const
{
  const QString m = Modo >= 0 && Modo < Modos.size() ? Modos[Modo] : QString();
  if (m == u"Código") return QStringLiteral("codproduto");
  if (m == u"Código de Barras") return QStringLiteral("codigobarra");
  if (m.startsWith(u"Cód. Alternativo ")) return QStringLiteral("codalternativo") + m.right(1).toLower();
  return QStringLiteral("descricao");
}

// The list, from the one statement with only the condition of the search given; the column names are
// fixed texts of this routine, the operator's text always a parameter. Only the columns the grid shows are
// read: the alternative codes and the resale and P.M.C prices when their columns are in use.
void TConsultaProdutoRegras::Carrega(const QString& campo, const QString& valor)
{
  QString condicao;
  if (campo == u"codigobarra") condicao = QStringLiteral(" and upper(cb.codigobarra) = upper(:valor)");
  else if (campo == u"codproduto") condicao = QStringLiteral(" and p.codproduto = :codproduto");
  else if (campo == u"descricao") condicao = QStringLiteral(" and p.descricaosemacento ilike remove_acento(:valor)");
  else if (campo.startsWith(u"codalternativo"))
    condicao = QStringLiteral(" and p.codalternativo") + campo.right(1) + QStringLiteral(" ilike :valor");
  QString colunas;
  std::vector<const bv::PropertyMeta*> membros = bv::PropriedadesDe<Linha>(
      {&Linha::Codproduto, &Linha::Codigobarra, &Linha::Descricao, &Linha::Unidademedida, &Linha::Quantidade,
       &Linha::Preco});
  const auto coluna = [&](bool usada, const char* nome, const bv::Membro<Linha>& membro) {
    if (!usada) return;
    colunas += QStringLiteral(", p.") + QLatin1String(nome);
    membros.push_back(&membro.Prop());
  };
  coluna(ExibeAlternativo[0], "codalternativoa", &Linha::Codalternativoa);
  coluna(ExibeAlternativo[1], "codalternativob", &Linha::Codalternativob);
  coluna(ExibeAlternativo[2], "codalternativoc", &Linha::Codalternativoc);
  coluna(ExibeRevenda, "precorevenda", &Linha::Precorevenda);
  coluna(ExibePMC, "precorevista", &Linha::Precorevista);
  const bool inativos = estacao_->Configuracao("pdvexibeprodutoinativo");
  bv::db::Query q(&estacao_->Conexao());
  q.SetSQL(QStringLiteral(
               "select distinct on (p.codproduto) p.codproduto, coalesce(cb.codigobarra, '') as codigobarra, "
               "p.descricao, p.unidademedida, case when :quatrocasas then round(cast(p.quantidade as numeric), 4) "
               "else round(cast(p.quantidade as numeric), 2) end as quantidade, p.preco") +
           colunas +
           QStringLiteral(" from produto p left join codigobarra cb on cb.codproduto = p.codproduto where case when "
                          "(select pdvsomentecomercializavel from configuracao limit 1) is true then p.classe = "
                          "'Comercializável' else true end") +
           (inativos ? QString() : QStringLiteral(" and p.inativo is not true")) +
           // The product's own row shows its unit's bar code, not a pack's.
           condicao + QStringLiteral(" order by p.codproduto, coalesce(cb.fatorbaixa, 1), cb.codigobarra"));
  q.ParamByName(QStringLiteral("quatrocasas"))
      .SetAsBoolean(estacao_->Configuracao("pdvquantidade4casasdecimais"));
  if (campo == u"codproduto") q.ParamByName(QStringLiteral("codproduto")).SetAsInteger(valor.toInt());
  else if (!campo.isEmpty()) q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
  q.Open();
  carregadas_ = bv::LeLinhas<Linha>(bv::TColunasLinha(q, Linha::Meta(), membros), q);
  Ordena();
}

namespace {

// The order of the upper-cased texts, without making upper-cased copies: unit by unit, each unit as
// QChar::toUpper gives it, an accented letter as its plain one ("Água" among the A's).
bool AntesMaiusculas(QStringView a, QStringView b)
{
  const auto maiuscula = [](char16_t c) -> char16_t {
    if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    const QString base = QChar(c).decomposition();
    if (!base.isEmpty() && QChar(c).decompositionTag() == QChar::Canonical) c = base.at(0).unicode();
    return QChar::toUpper(c);
  };
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x == y) continue;
    const char16_t mx = maiuscula(x), my = maiuscula(y);
    if (mx != my) return mx < my;
  }
  return a.size() < b.size();
}

} // namespace

void TConsultaProdutoRegras::Ordena()
{
  std::vector<const Linha*> mostradas;
  mostradas.reserve(carregadas_.size());
  for (const Linha& l : carregadas_)
    if (!SomenteComEstoque || l.Quantidade > 0) mostradas.push_back(&l);
  const QString o = Ordem >= 0 && Ordem < Ordens.size() ? Ordens[Ordem] : QString();
  const auto por = [&mostradas](auto antes) {
    std::stable_sort(mostradas.begin(), mostradas.end(),
                     [&antes](const Linha* a, const Linha* b) { return antes(*a, *b); });
  };
  if (o == u"Descrição") por([](const Linha& a, const Linha& b) { return AntesMaiusculas(a.Descricao, b.Descricao); });
  else if (o == u"Código") por([](const Linha& a, const Linha& b) { return a.Codproduto < b.Codproduto; });
  else if (o == u"Cód. de  Barras") por([](const Linha& a, const Linha& b) { return a.Codigobarra < b.Codigobarra; });
  else if (o == u"Un. Medida") por([](const Linha& a, const Linha& b) { return a.Unidademedida < b.Unidademedida; });
  else if (o == u"Quantidade") por([](const Linha& a, const Linha& b) { return a.Quantidade < b.Quantidade; });
  else if (o == u"Valor Unitário") por([](const Linha& a, const Linha& b) { return a.Preco < b.Preco; });
  else if (o.endsWith(u" A")) por([](const Linha& a, const Linha& b) { return a.Codalternativoa < b.Codalternativoa; });
  else if (o.endsWith(u" B")) por([](const Linha& a, const Linha& b) { return a.Codalternativob < b.Codalternativob; });
  else if (o.endsWith(u" C")) por([](const Linha& a, const Linha& b) { return a.Codalternativoc < b.Codalternativoc; });
  Linhas.clear();
  Linhas.reserve(mostradas.size());
  for (const Linha* l : mostradas) Linhas.push_back(*l);
  Atual = Linhas.empty() ? -1 : 0;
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
    Carrega(QString(), QString());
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
        carregadas_.clear();
        Ordena();
      }
      return;
    }
    for (size_t i = 0; numero && i < Linhas.size(); ++i)
      if (Linhas[i].Codproduto == cod) {
        Atual = int(i);
        break;
      }
    return;
  }
  if (filtra) {
    Carrega(campo, campo == u"codigobarra" ? texto : PadraoContem(texto));
    return;
  }
  // Positioning: the first row, in the list's order, whose field begins with the text, accents and case
  // aside.
  const QString procurado = bv::RemoveAccents(texto).toCaseFolded();
  for (size_t i = 0; i < Linhas.size(); ++i) {
    const Linha& l = Linhas[i];
    const QString& valor = campo == u"descricao"         ? l.Descricao
                           : campo == u"codalternativoa" ? l.Codalternativoa
                           : campo == u"codalternativob" ? l.Codalternativob
                                                         : l.Codalternativoc;
    if (bv::RemoveAccents(valor).toCaseFolded().startsWith(procurado)) {
      Atual = int(i);
      break;
    }
  }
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

void TConsultaProduto2Regras::Abre()
{
  Texto.clear();
  Tipo = Descricao;
  Ordem = OrdemDescricao;
  CodMarca = 0;
  Marcas.assign(1, Marca()); // the blank entry: every brand
  {
    bv::db::Query q(&estacao_->Conexao());
    q.SetSQL(QStringLiteral("select codmarca, coalesce(descricao, '') as descricao from marca order by descricao"));
    q.Open();
    for (Marca& m : bv::LeLinhas<Marca>(q))
      Marcas.push_back(std::move(m));
  }
  bv::db::Query q(&estacao_->Conexao());
  // Every active product once as itself and once for each of its bar codes.
  q.SetSQL(QStringLiteral(
      "with p as (select p.codproduto, p.descricao, p.unidademedida, case when :quatrocasas then "
      "round(cast(p.quantidade as numeric), 4) else round(cast(p.quantidade as numeric), 2) end as quantidade, "
      "p.preco, coalesce(p.codmarca, 0) as codmarca, coalesce(m.descricao, '') as marcadescricao from produto p "
      "left join marca m on m.codmarca = p.codmarca where p.inativo is not true and case when (select "
      "pdvsomentecomercializavel from configuracao limit 1) is true then p.classe = 'Comercializável' else true "
      "end) "
      "select p.*, cb.codigobarra, cb.campo1, cb.campo2, coalesce(cb.indicedesconto, 0) as indicedesconto, "
      "coalesce(cb.fatorbaixa, 1) as fatorbaixa, false as principal from p inner join codigobarra cb on "
      "cb.codproduto = p.codproduto "
      "union all select p.*, null, null, null, 0, 1, true from p"));
  q.ParamByName(QStringLiteral("quatrocasas"))
      .SetAsBoolean(estacao_->Configuracao("pdvquantidade4casasdecimais"));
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

QStringList TConsultaProduto2Regras::PartesDescricao(const QString& texto)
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
  const QStringList partes = Tipo == Descricao ? PartesDescricao(Texto) : QStringList();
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
    default:
      if (AntesMaiusculas(a.Descricao, b.Descricao)) return true;
      if (AntesMaiusculas(b.Descricao, a.Descricao)) return false;
    }
    if (a.Principal != b.Principal) return a.Principal;
    return a.Codigobarra < b.Codigobarra;
  });
  Atual = Linhas.empty() ? -1 : 0;
}

bool TConsultaProduto2Regras::Confirma()
{
  if (Atual < 0 || size_t(Atual) >= Linhas.size()) return false;
  const Linha l = Linhas[size_t(Atual)];
  double quantidade = 0;
  if (!PerguntaQuantidadeConsulta(l.Unidademedida, quantidade)) return false;
  TPDV::LancaItem(quantidade, l.Codigobarra.trimmed(), QString::number(l.Codproduto), QStringLiteral("*"), false);
  return true;
}
