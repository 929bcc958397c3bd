#pragma once
// Report templates: a band layout written as text (XML) over named data sets, read into a Relatorio.
//
//   <relatorio nome="Etiqueta" largura="80" altura="0" margens="2 2 2 2" tamanhoFonte="8">
//     <banda nome="Titulo" tipo="dados" altura="6">
//       <texto x="0" y="0" largura="76" altura="5" negrito="sim" alinha="centro">[Emitente."XNome"]</texto>
//     </banda>
//     <banda nome="Itens" tipo="dados" altura="4" dados="DadosProdutos">
//       <texto x="0" y="0" largura="50" altura="4">[DadosProdutos."XProd"]</texto>
//       <texto x="50" y="0" largura="26" altura="4" alinha="direita"
//              visivelSe='[DadosProdutos."vDesc"]'>[DadosProdutos."vDesc"]</texto>
//     </banda>
//   </relatorio>
//
// Sizes and positions are millimetres; altura="0" is roll paper. Bands: tipo cabecalho, titulo, dados,
// detalhe, subdetalhe (nested in their master), sumario, rodape; dados="Set" prints the band once per row
// of that set; paginas="primeira" / "demais" keeps a page header or footer to the first page or to the
// others; novaPagina="sim" starts a new page. Objects: texto, memo (word-wrapped, growing with its lines
// unless ajusta="nao"), linha, retangulo, qrcode, ean13, code128 and imagem (campo="Set.Field" holding
// the picture's bytes). Any band or object may carry visivelSe="expression": shown only when the
// expression gives a text that is neither blank nor a zero number; ocultoSe is the opposite (an attribute
// holding an expression is written in single quotes).
//
// Expressions: [Set."Field"] is the field of the set's row being printed, or of its first row when no
// band is printing that set (empty when the set has no rows); [Name] is a report variable (empty when
// not set); [Pagina] and [TotalPaginas] are the page numbers. Line breaks (CR, LF, CR LF) inside values
// are kept, trailing ones and bold tags (<b>, </b>) dropped; numbers print with two decimals in the
// Brazilian form, date-times as DD/MM/YYYY hh:mm:ss. There is no scripting.
//
// A malformed template raises ERelatorio while it is read; a set or field that no data set has raises
// ERelatorio while the report is prepared.
#include "platform/report/bvRelatorio.h"

#include <QMap>

#include <memory>
#include <vector>

namespace bv::report {

// What a template reads: its data sets by name and the report variables. The template keeps the object,
// so rows and variables changed after reading are the ones printed.
struct FontesModelo {
  std::vector<std::pair<QString, std::shared_ptr<TabelaDados>>> Conjuntos;
  QMap<QString, QString> Variaveis;

  std::shared_ptr<TabelaDados> Conjunto(const QString& nome) const;
};

Relatorio CarregaModelo(const QString& texto, std::shared_ptr<const FontesModelo> fontes);

// The text of an expression in the row being printed (also used by the hooks of those who load templates).
QString ResolveExpressao(const QString& texto, const FontesModelo& fontes, const LinhaAtual& linha);

} // namespace bv::report
