#pragma once
// The store of the TEF API's responses: the list of this sale's answers and their files
// "Kit_NNN.tef" in the working directory, kept so that a transaction left unconfirmed is found again
// at the next start.
#include "tef/KitTEFComum.h"

namespace bv::tef {

class TKitTEFAPIRespostas {
public:
  // The directory is kept trimmed and ending in "/"; empty means the folder "tef" beside the program,
  // chosen when a file operation first needs it.
  TKitTEFAPIRespostas(TKitTEFRespClass tefRespClass, const QString& dirTrabalho, bool gravarRespostas,
                      bool limparRespostasPorTransacao);

  // Forgets every response (their files stay) and the identifier.
  void Clear();
  // Copies of the source's responses (no file written) and its identifier.
  void Assign(const TKitTEFAPIRespostas& origem);

  // Index of the first response of that network (trimmed, letters A-Z without case) and NSU (exact),
  // and of that finishing code when one is given; -1 when none.
  int AcharTransacao(const QString& rede, const QString& nsu, const QString& codigoFinalizacao = {}) const;
  // Appends a copy of the response, of the store's response class; returns its index.
  int CopiarResposta(const TKitTEFResp& resp);
  // A response of a network and NSU already listed gives that index and changes nothing; any other is
  // appended (and written when the store writes responses).
  int AdicionarRespostaTEF(const TKitTEFResp& resp);
  // Writes the response's file, only when it must be confirmed or carries a receipt; an existing file
  // is kept unless sobrescrever. Invalid indexes are ignored.
  void SalvarRespostaTEF(int index, bool sobrescrever);
  void SalvarRespostasTEF();
  // Rewrites the response's file when it has one.
  void GravarRespostaTEF(TKitTEFResp* resp);
  void GravarRespostaTEF(int index);
  // Records that the confirmation was sent (899-001 = "S") and rewrites the file.
  void AtualizarTransacaoComTerceiraPerna(TKitTEFResp* resp);
  void AtualizarTransacaoComTerceiraPerna(const QString& rede, const QString& nsu,
                                          const QString& codigoFinalizacao = {});
  // Deletes the response's file and the response; invalid indexes and unknown objects are ignored.
  void ApagarRespostaTEF(int index);
  void ApagarRespostaTEF(const TKitTEFResp* resp);
  // Deletes every response with its file, then Clear.
  void LimparRespostasTEF();
  // Replaces the list with the directory's response files, in the order of their paths; the identifier
  // comes from the last one.
  void CarregarRespostasDoDiretorioTrabalho();
  QString MascaraArquivosResposta();
  // Creates the directory with its parents; EKitTEFAPIErro "Diretorio %s não existe" when it fails.
  void VerificarDiretorioTrabalho();

  // A new identifier deletes the listed responses when the store clears by transaction; an empty one
  // becomes the current date and time, YYYYMMDDHHNNSS.
  void SetIdentificadorTransacao(const QString& v);
  const QString& IdentificadorTransacao() const { return FIdentificadorTransacao; }
  TDateTime DataHoraIdentificador() const { return FDataHoraIdentificador; }

  const QString& DiretorioTrabalho() const { return FDiretorioTrabalho; }
  bool GravarRespostas() const { return FGravarRespostas; }
  bool LimparRespostasPorTransacao() const { return FLimparRespostasPorTransacao; }
  int Count() const { return FTEFRespList.Count(); }
  // std::out_of_range for an index outside 0..Count()-1.
  TKitTEFResp* Items(int index) const { return FTEFRespList.Objects(index); }

private:
  bool IndiceValido(int index) const { return index >= 0 && index < Count(); }
  // The response's own file, else the numbered name of its index.
  QString NomeArquivo(int index);
  void DiretorioPadrao();

  TKitTEFRespostas FTEFRespList;
  QString FDiretorioTrabalho;
  TKitTEFRespClass FTEFRespClass;
  QString FIdentificadorTransacao;
  TDateTime FDataHoraIdentificador;
  bool FGravarRespostas;
  bool FLimparRespostasPorTransacao;
};

} // namespace bv::tef
