#pragma once
#include <QString>
#include <vector>

namespace kit {

struct TKitIBGECidade {
  int CodMunicipio = 0;
  QString UF;
  QString Municipio;
};

// The municipality table: lines "code;UF;name" of the file CacheArquivo in its folder when it exists, else
// the table the program carries. Loaded on the first search and kept.
class TKitIBGE {
public:
  QString CacheArquivo = QStringLiteral("KitIBGE.txt");
  // The folder of the table file; empty: the program's folder.
  void SetPasta(const QString& APasta);
  QString CaminhoCache() const;

  // Every municipality of the table.
  const std::vector<TKitIBGECidade>& Cidades();
  // Matches of a code.
  std::vector<TKitIBGECidade> BuscarPorCodigo(int ACodigo);
  // Municipalities of the UF whose name equals the given one (case and accents ignored), or, when none
  // does, begins with it. Raises EKitDFeException for an empty name or an unknown UF.
  std::vector<TKitIBGECidade> BuscarPorNome(const QString& ANome, const QString& AUF);

private:
  void Carrega();
  QString pasta_;
  QString carregado_; // the file the table was read from
  bool lido_ = false;
  std::vector<TKitIBGECidade> cidades_;
};

} // namespace kit
