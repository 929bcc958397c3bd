-- The till's product list is read a page at a time in the order of its upper-cased description, an
-- accented letter in its plain one's place, then by code: this index gives the rows in that order, so a
-- page of a search that finds most of the catalogue is read without sorting all of it.
create index if not exists idx_produto_lista_descricao on produto
  ((coalesce(translate(upper(descricao), 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ', 'AAAAAEEEEIIIIOOOOOUUUUCN'), '')) collate "C",
   codproduto);
