// Counts the words of its arguments (or of a built-in text) with collections, and shows
// exceptions: a bad number argument is reported and the program ends with exit code 2.
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

public class WordCount {
    static class TooFewWords extends Exception {
        TooFewWords(int n) {
            super("only " + n + " distinct words");
        }
    }

    static Map<String, Integer> count(String text) {
        Map<String, Integer> counts = new HashMap<String, Integer>();
        for (String word : text.toLowerCase().split("[^a-z']+")) {
            if (word.isEmpty()) continue;
            Integer old = counts.get(word);
            counts.put(word, old == null ? 1 : old + 1);
        }
        return counts;
    }

    static List<Map.Entry<String, Integer>> top(Map<String, Integer> counts, int n) throws TooFewWords {
        if (counts.size() < n) throw new TooFewWords(counts.size());
        List<Map.Entry<String, Integer>> entries = new ArrayList<Map.Entry<String, Integer>>(counts.entrySet());
        Collections.sort(entries, new Comparator<Map.Entry<String, Integer>>() {
            public int compare(Map.Entry<String, Integer> a, Map.Entry<String, Integer> b) {
                int byCount = b.getValue() - a.getValue();
                return byCount != 0 ? byCount : a.getKey().compareTo(b.getKey());
            }
        });
        return entries.subList(0, n);
    }

    public static void main(String[] args) {
        int n = 3;
        String text = "the quick brown fox jumps over the lazy dog and the dog sleeps";
        if (args.length > 0) {
            try {
                n = Integer.parseInt(args[0]);
            } catch (NumberFormatException e) {
                System.err.println("not a number: " + args[0]);
                System.exit(2);
            }
        }
        if (args.length > 1) {
            StringBuilder sb = new StringBuilder();
            for (int i = 1; i < args.length; i++) sb.append(args[i]).append(' ');
            text = sb.toString();
        }
        Map<String, Integer> counts = count(text);
        System.out.println("distinct words: " + counts.size());
        System.out.println("alphabetical: " + new TreeMap<String, Integer>(counts));
        try {
            for (Map.Entry<String, Integer> e : top(counts, n)) {
                System.out.println(e.getKey() + " " + e.getValue());
            }
        } catch (TooFewWords e) {
            System.out.println("cannot show " + n + ": " + e.getMessage());
        }
    }
}
