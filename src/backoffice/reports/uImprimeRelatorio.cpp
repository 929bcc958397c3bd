#include "backoffice/reports/uImprimeRelatorio.h"

#include "backoffice/bvModeloTabela.h"
#include "backoffice/reports/bvFormulaRelatorio.h"
#include "frame/dbDMConexao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"

namespace bv::retaguarda::relatorio {

namespace rp = bv::report;

namespace {

double Mm(double unidades)
{
  return unidades * kMmPorUnidade;
}

// The rows of the print query as the engine counts them; the cells read the query in the band's hook.
class TLinhasConsulta final : public rp::Dados {
public:
  explicit TLinhasConsulta(db::Query& q) : q_(q) {}
  int Linhas() const override { return q_.RecordCount(); }
  QVariant Valor(int, const QString&) const override { return {}; }

private:
  db::Query& q_;
};

bool EhNumero(db::Field& f)
{
  return db::IsIntegerType(f.DataType()) || db::IsFloatType(f.DataType());
}

QString TextoCampo(db::Field& f, const QString& formato)
{
  if (f.IsNull()) return {};
  if (db::IsFloatType(f.DataType()) || db::IsIntegerType(f.DataType()))
    return FormataNumero(f.AsFloat(), formato, f.AsString());
  if (db::IsDateTimeType(f.DataType())) {
    const QDateTime dt = bv::ToQDateTime(f.AsDateTime());
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  }
  if (f.DataType() == db::ftBoolean) return f.AsBoolean() ? QStringLiteral("Sim") : QStringLiteral("Não");
  return f.AsString();
}

QString TextoNumero(std::optional<double> v, const QString& formato)
{
  if (!v) return {};
  return FormataNumero(*v, formato, bv::FormatFloat(QStringLiteral("0.##########"), *v));
}

// The bands both layouts share: paper, title, header box, zebra and footer line, page number.
struct TEsqueleto {
  rp::Relatorio r;
  rp::Banda* titulo = nullptr;
  rp::Banda* cabecalho = nullptr;
  rp::Banda* dados = nullptr;
  rp::Banda* sumario = nullptr;
  rp::Banda* rodape = nullptr;
  double largura = 0;
};

TEsqueleto Esqueleto(const QString& nome, bool retrato, double h, double alturaRodape,
                     const TCabecalhoImpressao& c, std::shared_ptr<rp::Dados> linhas)
{
  TEsqueleto e;
  rp::Pagina pg;
  pg.Largura = retrato ? 210 : 297;
  pg.Altura = retrato ? 297 : 210;
  pg.MargemEsquerda = pg.MargemDireita = pg.MargemSuperior = pg.MargemInferior = 5;
  e.r = rp::Relatorio(nome.isEmpty() ? QStringLiteral("Relatorio") : nome, pg);
  e.largura = retrato ? 755.906 : 1084.72511;
  const double w = Mm(e.largura);
  e.r.Bandas.reserve(5);
  e.titulo = &e.r.Adiciona({QStringLiteral("ReportTitle1"), rp::TipoBanda::Titulo, Mm(64.2519685)});
  e.titulo->Objetos.push_back(rp::Objeto::NovoRetangulo(QStringLiteral("Shape1"), {0, 0, w, Mm(64.2519685)}));
  rp::Objeto t =
      rp::Objeto::NovoTexto(QStringLiteral("TITULO"), {0, Mm(3.77952756), w, Mm(22.67716535)}, nome, 14);
  t.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  t.Fonte = QStringLiteral("Liberation Sans");
  e.titulo->Objetos.push_back(t);
  // The company's name, centred in a cell of its own width.
  constexpr double kLarguraEmitente = 347.71676;
  rp::Objeto rs = rp::Objeto::NovoTexto(
      QStringLiteral("frxDBEmitenterazaosocial"),
      {Mm((e.largura - kLarguraEmitente) / 2), Mm(26.45669291), Mm(kLarguraEmitente), Mm(22.67716535)},
      c.RazaoSocial, 14);
  rs.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  e.titulo->Objetos.push_back(rs);
  e.titulo->Objetos.push_back(rp::Objeto::NovoTexto(
      QStringLiteral("SysMemo2"),
      {Mm(retrato ? 644.79561 : 976.14224), Mm(49.13385827), Mm(60.47248), Mm(13.22834646)},
      c.Momento.toString(QStringLiteral("dd/MM/yyyy")), 8));
  e.titulo->Objetos.push_back(rp::Objeto::NovoTexto(
      QStringLiteral("SysMemo1"),
      {Mm(retrato ? 706.5201 : 1037.86673), Mm(49.13385827), Mm(45.35436), Mm(13.22834646)},
      c.Momento.toString(QStringLiteral("hh:mm:ss")), 8));

  e.cabecalho = &e.r.Adiciona({QStringLiteral("PageHeader1"), rp::TipoBanda::CabecalhoPagina, Mm(h + 4)});
  rp::Objeto caixa = rp::Objeto::NovoRetangulo(QStringLiteral("CaixaCabecalho"), {0, 0, w, Mm(h + 3)});
  caixa.AcompanhaBanda = true;
  e.cabecalho->Objetos.push_back(caixa);

  e.dados = &e.r.Adiciona({QStringLiteral("MasterData1"), rp::TipoBanda::DadosMestre, Mm(h)});
  e.dados->Fonte = std::move(linhas);
  rp::Objeto zebra = rp::Objeto::NovoRetangulo(QStringLiteral("MemoZebra"), {0, 0, w, Mm(h)});
  zebra.Espessura = 0;
  zebra.Fundo = QColor(228, 228, 228);
  zebra.AcompanhaBanda = true;
  e.dados->Objetos.push_back(zebra);

  e.sumario = &e.r.Adiciona({QStringLiteral("Footer1"), rp::TipoBanda::Sumario, Mm(h)});
  e.sumario->Objetos.push_back(rp::Objeto::NovaLinha(QStringLiteral("LinhaRodape"), 0, 0, w));

  e.rodape = &e.r.Adiciona({QStringLiteral("PageFooter1"), rp::TipoBanda::RodapePagina, Mm(alturaRodape)});
  rp::Objeto pag = rp::Objeto::NovoTexto(
      QStringLiteral("SysMemo3"), {Mm(retrato ? 657.63822 : 986.45733), 0, Mm(94.48825), Mm(alturaRodape)},
      QStringLiteral("[Pagina] de [TotalPaginas]"), 10);
  pag.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  e.rodape->Objetos.push_back(pag);
  return e;
}

// A new text cell on the band, named after the band and its place there: the text on the left, wrapping
// at the cell's width (a row grows to hold its lines, the row's other cells and its shading with it). The
// caller places it.
rp::Objeto& CriaMemoRelatorio(rp::Banda& banda, const QString& texto)
{
  rp::Objeto o =
      rp::Objeto::NovoMemo(banda.Nome + QStringLiteral("Memo%1").arg(banda.Objetos.size()), {}, texto, true);
  o.Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  o.AcompanhaBanda = true;
  banda.Objetos.push_back(std::move(o));
  return banda.Objetos.back();
}

// A cell at x (report units) on top of the band, in the font given.
rp::Objeto& Celula(rp::Banda& banda, const QString& texto, double x, double largura, double altura,
                   const TFonteImpressa& fonte)
{
  rp::Objeto& o = CriaMemoRelatorio(banda, texto);
  o.Area = {Mm(x), 0, Mm(largura), Mm(altura)};
  o.TamanhoFonte = fonte.Tamanho;
  if (!fonte.Familia.isEmpty()) o.Fonte = fonte.Familia;
  o.Negrito = fonte.Negrito;
  return o;
}

// The number format a cell prints its values in: a number as FormataNumero shows it, any other value as
// the field gives it.
struct TFormatoCelula {
  QString Formato;
  QString Campo(db::Field& f) const { return TextoCampo(f, Formato); }
  QString Numero(std::optional<double> v) const { return TextoNumero(v, Formato); }
};

// The cell aligned as its column says ("Esquerda", "Centralizado", "Direita"; any other text: left); the
// format its values are printed in, applied as each row is printed.
TFormatoCelula FormataMemoRelatorio(rp::Objeto& memo, const QString& alinhamento, const QString& formato)
{
  memo.Alinhamento = alinhamento == u"Centralizado" ? Qt::AlignHCenter | Qt::AlignVCenter
                     : alinhamento == u"Direita"    ? Qt::AlignRight | Qt::AlignVCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter;
  return {formato};
}

// A calculated column's formula over the print rows: each quoted caption of a visible numeric column (in
// any letter case) stands for that column's field. Without Soma, the value for the current row; with it, the
// sum of the rows' values, every row read. None when the formula does not read: its cells print nothing.
std::function<std::optional<double>()> MontaFormulaRelatorio(const QString& formula, bool Soma,
                                                             const std::vector<const TCampoRelatorio*>& calculaveis,
                                                             db::Query& Linhas)
{
  QStringList captions;
  for (const TCampoRelatorio* n : calculaveis)
    captions << n->Caption;
  std::shared_ptr<const TFormula> f;
  std::vector<db::Field*> termos; // the formula's columns, in the order it names them
  try {
    f = std::make_shared<const TFormula>(TFormula::Le(formula, captions));
    for (const QString& cap : f->Campos())
      for (const TCampoRelatorio* n : calculaveis)
        if (n->Caption == cap) {
          termos.push_back(&Linhas.FieldByName(n->Campo)); // the first column of that caption
          break;
        }
  } catch (const bv::Exception&) {
    return {};
  }
  auto linha = [f, termos]() {
    return f->Calcula([&](int i) -> std::optional<double> {
      db::Field* c = termos.at(size_t(i));
      if (c->IsNull()) return std::nullopt;
      return c->AsFloat();
    });
  };
  if (!Soma) return linha;
  return [linha, &Linhas]() -> std::optional<double> {
    double soma = 0;
    for (Linhas.First(); !Linhas.Eof(); Linhas.Next())
      if (const std::optional<double> v = linha()) soma += *v;
    return soma;
  };
}

} // namespace

double AlturaLinhaRelatorio(double tamanho)
{
  if (tamanho <= 0 || tamanho == 10) return kAlturaLinha;
  return tamanho * kAlturaLinha / 10;
}

QString FormataNumero(double v, const QString& formato, const QString& original)
{
  if (formato == u"2 Casas Decimais") return bv::FormatFloat(QStringLiteral("0.00"), v);
  if (formato == u"4 Casas Decimais") return bv::FormatFloat(QStringLiteral("0.0000"), v);
  if (formato == u"R$ 2 Casas Decimais") return TextoMoeda(v, 2);
  if (formato == u"R$ 4 Casas Decimais") return TextoMoeda(v, 4);
  return original;
}

TCabecalhoImpressao CabecalhoImpressao()
{
  if (!DMConexao) throw bv::Exception(QStringLiteral("Dados do emitente indisponíveis"));
  db::Query& e = DMConexao->TabEmitente;
  if (!e.Active()) e.Open();
  return {e.IsEmpty() ? QString() : e.FieldByName("razaosocial").AsString(), QDateTime::currentDateTime()};
}

rp::Relatorio MontaRelatorio(const TDefinicaoRelatorio& d, db::Query& Linhas, const TCabecalhoImpressao& c)
{
  const TFonteImpressa fonte{{}, d.Tamanhofonte > 0 ? double(d.Tamanhofonte) : 10.0, false};
  const double h = AlturaLinhaRelatorio(d.Tamanhofonte);
  TEsqueleto e = Esqueleto(d.Nomerelatorio, d.Orientacao == u"Retrato", h, h, c,
                           std::make_shared<TLinhasConsulta>(Linhas));

  // Each visible column: its field (or its formula) and its cells.
  struct Coluna {
    const TCampoRelatorio* campo = nullptr;
    db::Field* field = nullptr;
    std::function<std::optional<double>()> formula; // the row's value of a calculated column
    size_t dado = 0;                                 // index of its cell in the data band
    TFormatoCelula formato;
  };
  std::vector<Coluna> colunas;
  const std::vector<const TCampoRelatorio*> calculaveis = TModuloRelatorio::CamposCalculaveis(d);
  double x = 2;
  for (const TCampoRelatorio& campo : d.Campos) {
    if (!campo.Visivel) continue;
    Coluna col;
    col.campo = &campo;
    if (campo.Calculado())
      col.formula = MontaFormulaRelatorio(campo.Formula, false, calculaveis, Linhas);
    else
      col.field = &Linhas.FieldByName(campo.Campo);
    Celula(*e.cabecalho, campo.Caption, x, campo.Largura, h + 4, fonte);
    col.dado = e.dados->Objetos.size();
    col.formato =
        FormataMemoRelatorio(Celula(*e.dados, {}, x, campo.Largura, h, fonte), campo.Alinhamento, campo.Formato);
    rp::Objeto& total = Celula(*e.sumario, {}, x, campo.Largura, h, fonte);
    const TFormatoCelula ft = FormataMemoRelatorio(total, campo.Alinhamento, campo.Formato);
    // The footer: a calculated column's sum always, a plain one's when it is totalled.
    if (campo.Calculado()) {
      if (const auto soma = MontaFormulaRelatorio(campo.Formula, true, calculaveis, Linhas))
        total.Texto = ft.Numero(soma());
    } else if (campo.Totalizar) {
      double soma = 0;
      if (EhNumero(*col.field))
        for (Linhas.First(); !Linhas.Eof(); Linhas.Next())
          if (!col.field->IsNull()) soma += col.field->AsFloat();
      total.Texto = ft.Numero(soma);
    }
    x += campo.Largura + 2;
    colunas.push_back(std::move(col));
  }

  const bool zebrado = d.Zebrado;
  e.dados->AntesDeImprimir = [&Linhas, colunas = std::move(colunas), zebrado](rp::Banda& b,
                                                                              const rp::LinhaAtual& l) {
    Linhas.SetRecNo(l.Linha + 1);
    b.Objetos[0].Visivel = zebrado && l.Linha % 2 == 0;
    for (const Coluna& col : colunas) {
      QString& texto = b.Objetos[col.dado].Texto;
      if (col.campo->Calculado())
        texto = col.formula ? col.formato.Numero(col.formula()) : QString();
      else
        texto = col.formato.Campo(*col.field);
    }
  };
  return std::move(e.r);
}

rp::Relatorio MontaLista(const QString& Modulo, const std::vector<TColunaImpressa>& colunas,
                         db::Query& Linhas, const TFonteImpressa& Fonte, bool Paisagem,
                         const QString& Pesquisa, const QString& Filtro, const TCabecalhoImpressao& c)
{
  TFonteImpressa padrao = Fonte;
  if (padrao.Tamanho <= 0) padrao.Tamanho = 10;
  const double h = AlturaLinhaRelatorio(padrao.Tamanho);
  TEsqueleto e = Esqueleto(QStringLiteral("Relatório de ") + Modulo, !Paisagem, h, kAlturaLinha, c,
                           std::make_shared<TLinhasConsulta>(Linhas));
  e.sumario->Altura = Mm(kAlturaLinha);
  struct TCampo {
    db::Field* field;
    bool moeda;
    TTipoColuna tipo;
  };
  std::vector<TCampo> campos;
  double x = 2;
  for (const TColunaImpressa& col : colunas) {
    Celula(*e.cabecalho, col.Titulo, x, col.Largura, h + 4, col.Fonte);
    Celula(*e.dados, {}, x, col.Largura, h, col.Fonte);
    campos.push_back({&Linhas.FieldByName(col.Campo), col.Moeda, col.Tipo});
    x += col.Largura + 2;
  }
  if (!Pesquisa.isEmpty() || !Filtro.isEmpty()) {
    rp::Objeto f = rp::Objeto::NovoRetangulo(QStringLiteral("MolduraFiltro"), {0, 0, Mm(e.largura), Mm(19)});
    f.AcompanhaBanda = true;
    e.sumario->Objetos.push_back(f);
    Celula(*e.sumario, QStringLiteral("Filtro Aplicado: ") + Pesquisa + u' ' + Filtro, 0, e.largura, 19, padrao)
        .Area.adjust(1, 0, -1, 0);
  }
  e.dados->AntesDeImprimir = [&Linhas, campos](rp::Banda& b, const rp::LinhaAtual& l) {
    Linhas.SetRecNo(l.Linha + 1);
    b.Objetos[0].Visivel = l.Linha % 2 == 0;
    for (size_t i = 0; i < campos.size(); ++i)
      b.Objetos[i + 1].Texto = TextoColuna(*campos[i].field, campos[i].tipo, campos[i].moeda);
  };
  return std::move(e.r);
}

} // namespace bv::retaguarda::relatorio
