/*
 * Defines the keys of the key/value settings and reads them. LerConfigBoolean fetches the text
 * through LerConfigTexto and leaves its meaning to ConfigTextoVerdadeiro, so both readers look up
 * the same stored value.
 */
#include "entities/config/uHelperConfig.h"

#include "entities/config/Controller.Config.h"

#include <QRegularExpression>

namespace bv {

const TConfigChave cfgSelecionaPrecoProduto{"pdv", "selecionaprecoproduto", ""};
const TConfigChave cfgSelecionaPrecoProdutoTexto1{"pdv", "selecionaprecoproduto", "texto_1"};
const TConfigChave cfgSelecionaPrecoProdutoTexto2{"pdv", "selecionaprecoproduto", "texto_2"};
const TConfigChave cfgSelecionaPrecoProdutoTexto3{"pdv", "selecionaprecoproduto", "texto_3"};
const TConfigChave cfgProduto3PrecosF8{"pdv", "produto_3_precos_f8", ""};
const TConfigChave cfgPrincipalPesquisaProduto3Precos{"pdv", "principal_pesquisa_produto_3_precos", ""};
const TConfigChave cfgPrincipalPesquisaProduto3PrecosComTitulo{
    "pdv", "principal_pesquisa_produto_3_precos_com_titulo", ""};

bool ConfigTextoVerdadeiro(const QString& texto)
{
  static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (numero.match(texto).hasMatch()) return texto.toDouble() != 0;
  return texto.compare(u"true", Qt::CaseInsensitive) == 0;
}

QString LerConfigTexto(const TConfigChave& cfg, int32_t empresa, db::Connection* conn)
{
  return TController_Config::GetConfigConteudo(empresa, cfg.Chave, cfg.Nome, cfg.Identificador, conn);
}

bool LerConfigBoolean(const TConfigChave& cfg, int32_t empresa, db::Connection* conn)
{
  return ConfigTextoVerdadeiro(LerConfigTexto(cfg, empresa, conn));
}

} // namespace bv
