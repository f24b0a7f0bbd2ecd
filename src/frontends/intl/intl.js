// Amounts and plural forms as the browser (or node) writes them, for the browser build: the
// desktop asks ICU. The amount comes as a decimal text, so that Intl reads it exactly.
'use strict';

mergeInto(LibraryManager.library, {
  mm_intl_currency: function(localeP, codeP, amountP, fraction, groupFromFive, out, size) {
    try {
      var f = new Intl.NumberFormat(UTF8ToString(localeP), {
        style: 'currency', currency: UTF8ToString(codeP),
        minimumFractionDigits: fraction, maximumFractionDigits: fraction,
        useGrouping: groupFromFive ? 'min2' : 'auto'});
      return stringToUTF8(f.format(UTF8ToString(amountP)), out, size);
    } catch (e) {
      return 0;
    }
  },

  mm_intl_plural: function(languageP, n, out, size) {
    var category = 'other';
    try {
      category = new Intl.PluralRules(UTF8ToString(languageP)).select(n);
    } catch (e) {}
    stringToUTF8(category, out, size);
  },
});
